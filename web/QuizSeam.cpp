// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/QuizSeam.h"

#include "quiz/ClockRandomSource.h"
#include "quiz/QuizGame.h"
#include "web/PageView.h"
#include "web/SeededDraws.h"

#include <array>
#include <memory>
#include <string>

namespace {

using namespace zelanor;

// Holds the page's one game and answers the script's C calls on it. A new game replaces the old
// one whole, with its view and random source, and only the difficulty is carried over. Submitting
// or setting the difficulty does nothing until a first game exists, while the name lists can be
// read at any time.
struct PageGame {
    explicit PageGame(unsigned seed)
        : random(seed == 0 ? std::unique_ptr<RandomSource>(std::make_unique<ClockRandomSource>())
                           : std::make_unique<web::SeededDraws>(seed))
        , game(view, *random)
    {
    }
    web::PageView view;
    // Members are built in the order declared, so the view and the random source must stay above
    // the game, whose constructor is given both.
    std::unique_ptr<RandomSource> random;
    QuizGame game;
};

std::unique_ptr<PageGame> current;

// The catalogue's names as C strings.
std::array<std::string, SpeciesCount> Copied(const std::array<std::string_view, SpeciesCount>& names)
{
    std::array<std::string, SpeciesCount> copied;
    for (int i = 0; i < SpeciesCount; ++i)
        copied[i] = std::string(names[i]);
    return copied;
}

const char* NameAt(const std::array<std::string, SpeciesCount>& names, int i)
{
    // A position outside 0 to SpeciesCount - 1 gives an empty text, never a null pointer.
    return i >= 0 && i < SpeciesCount ? names[i].c_str() : "";
}

} // namespace

extern "C" {

void zelanor_new_game(unsigned seed)
{
    // Read before the next line destroys the old game; the first game starts as Beginner.
    Difficulty difficulty = current ? current->game.difficulty : Difficulty::Beginner;
    current = std::make_unique<PageGame>(seed);
    current->game.difficulty = difficulty;
    current->game.PrepareFirstQuestion();
}

void zelanor_set_difficulty(int advanced)
{
    if (current)
        current->game.difficulty = advanced ? Difficulty::Advanced : Difficulty::Beginner;
}

void zelanor_submit(const char* chosen, const char* typed)
{
    // A null answer counts as an empty one.
    if (current)
        current->game.Submit(chosen ? chosen : "", typed ? typed : "");
}

int zelanor_species_count()
{
    return SpeciesCount;
}

const char* zelanor_choice(int position)
{
    // Copied once, on the first call, because a string_view need not end in a null character;
    // being static, the copies keep the returned pointers valid.
    static const std::array<std::string, SpeciesCount> choices = Copied(ChoiceList);
    return NameAt(choices, position);
}

const char* zelanor_answer_key(int species)
{
    static const std::array<std::string, SpeciesCount> names = Copied(AnswerKey);
    return NameAt(names, species);
}

}
