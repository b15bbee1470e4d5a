// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/QuizGame.h"
#include "quiz/RecordingQuizView.h"
#include "support/SeededRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace zelanor;

namespace {

// Plays whole quiz games through QuizGame's public calls and checks what the game tells its view
// and what it reports itself. The fixture joins a game to a recording view and a seeded random
// source and prepares the first question, so every test starts on question 1. Presses go through
// Submit, with the right name taken from AnswerKey at the current index, and PlayThrough chains
// them up to a chosen question. The free helpers turn the log and the catalogue tables into lists
// that can be compared in order. A finished game puts a score in the view and at once begins the
// next game on the same object.
struct GameFixture {
    explicit GameFixture(unsigned seed = 1) : random(seed) { game.PrepareFirstQuestion(); }

    std::string CurrentName() const { return std::string(AnswerKey[game.CurrentIndex()]); }
    void AnswerRight() { game.Submit(CurrentName(), ""); }
    // This counts as a wrong answer only on a question not yet judged; after a wrong answer the
    // next press moves on whatever it carries.
    void AnswerWrong() { game.Submit("", "nesmysl"); }

    // Answers up to and including question `last`, wrongly on the given
    // questions; a wrong answer on questions 1..17 takes a second press.
    void PlayThrough(int last, const std::set<int>& wrongOn)
    {
        // Counted from the scores already there, so that a second play-through on the same
        // fixture, after a finished game, still runs.
        const std::size_t finishedGames = view.scores.size();
        while (game.QuestionNo() <= last && view.scores.size() == finishedGames) {
            // Read before the press, because a right answer changes the number at once, and from
            // 18 it goes back to 1.
            const int q = game.QuestionNo();
            if (wrongOn.count(q)) {
                AnswerWrong();
                // Stops with the error panel still up, so that the caller can look at it. A wrong
                // last question therefore needs one more Submit from the caller before the score
                // appears.
                if (q == last)
                    return;
                game.Submit("", "");
            } else {
                AnswerRight();
            }
            if (q == last)
                return;
        }
    }

    // The view and the random source stand before the game because members are built in order of
    // declaration and the game is given both; they also outlive it.
    RecordingQuizView view;
    SeededRandom random;
    QuizGame game{view, random};
};

// Picks the picture lines out of the log from position `from` on, leaving out the "clear" lines.
// Callers take the log's size before a press to see what that press loaded.
std::vector<std::string> PictureLoadsAfter(const std::vector<std::string>& log, std::size_t from)
{
    std::vector<std::string> loads;
    // rfind from position 0 can match only at the very start, so it works as a prefix test.
    for (std::size_t i = from; i < log.size(); ++i)
        if (log[i].rfind("show ", 0) == 0 || log[i] == "question")
            loads.push_back(log[i]);
    return loads;
}

// The result follows the order of PicturePlaces, not that of `species`, and the comparisons with
// the view's places depend on that order.
std::vector<PicturePlace> PlacesOfAll(const std::vector<SpeciesIndex>& species)
{
    std::vector<PicturePlace> places;
    for (const PicturePlace& place : PicturePlaces) {
        if (std::find(species.begin(), species.end(), place.species) != species.end())
            places.push_back(place);
    }
    return places;
}

// Builds the log a question about `s` should leave: species 0 has pictures in slots 0 and 2, so it
// gives "question", "show 0 obr/0/0.jpg" and "show 2 obr/2/0.jpg".
std::vector<std::string> ExpectedLoads(SpeciesIndex s)
{
    std::vector<std::string> loads{"question"};
    for (Slot slot : SlotOrder)
        if (HasPicture(slot, s))
            loads.push_back("show " + RecordingQuizView::SlotName(slot) + " " + PicturePath(slot, s));
    return loads;
}

} // namespace

// The expected lines are written out here, not built with ExpectedLoads, so a mistake shared by
// the path functions and that helper would still show.
TEST(QuizGame, FirstQuestionIsSpeciesZeroWithItsTwoPictures)
{
    GameFixture f;
    EXPECT_EQ(f.game.QuestionNo(), 1);
    EXPECT_EQ(f.game.CurrentIndex(), 0);
    EXPECT_EQ(f.view.questionNumber, "1. ");
    EXPECT_EQ(f.view.log, (std::vector<std::string>{"question", "show 0 obr/0/0.jpg", "show 2 obr/2/0.jpg"}));
}

TEST(QuizGame, EveryGameAsksEachSpeciesOnceLoadingItsPicturesInSlotOrder)
{
    for (unsigned seed = 1; seed <= 200; ++seed) {
        GameFixture f(seed);
        std::vector<SpeciesIndex> asked{f.game.CurrentIndex()};
        // Ends when the last question is on show but unanswered: the first species plus 17 right
        // answers make 18 entries, and no second game mixes in.
        while (f.game.QuestionNo() < QuestionsPerGame) {
            const std::size_t before = f.view.log.size();
            f.AnswerRight();
            asked.push_back(f.game.CurrentIndex());
            ASSERT_EQ(PictureLoadsAfter(f.view.log, before), ExpectedLoads(f.game.CurrentIndex())) << "seed " << seed;
            ASSERT_EQ(f.view.questionNumber, std::to_string(f.game.QuestionNo()) + ". ");
        }
        // Checked before the sort, which would bring species 0 to the front wherever it had been
        // asked.
        EXPECT_EQ(asked.front(), 0);
        // Once sorted, the list must equal 0, 1, 2 and so on; a species asked twice would push
        // another out and break the match.
        std::sort(asked.begin(), asked.end());
        std::vector<SpeciesIndex> all(SpeciesCount);
        for (int s = 0; s < SpeciesCount; ++s)
            all[s] = s;
        ASSERT_EQ(asked, all) << "seed " << seed;
        EXPECT_EQ(std::vector<std::int32_t>(f.game.AskedList().begin(), f.game.AskedList().begin() + 18).front(), 0);
    }
}

// A full game of 18 questions makes 17 reseeds: question 1 has a fixed species, and the next
// game's first question, brought by the last press, adds none.
TEST(QuizGame, ReseedsBeforeEveryDraw)
{
    GameFixture f;
    f.PlayThrough(QuestionsPerGame, {});
    EXPECT_EQ(f.random.reseeds, QuestionsPerGame - 1);
}

// What may still come is exactly what the rest of the game asks; on the last
// question it is the species that opens the next game. Each question comes
// with the places of those species.
TEST(QuizGame, SpeciesStillToComeAreTheLaterQuestionsThenTheNextGamesFirst)
{
    for (const unsigned seed : {1u, 7u, 2024u}) {
        SCOPED_TRACE(seed);
        GameFixture f(seed);
        std::vector<SpeciesIndex> askedInOrder;
        std::vector<std::vector<SpeciesIndex>> stillToCome;
        while (f.view.scores.empty()) {
            // Both lists are filled before the press, while the question they belong to is still
            // current.
            askedInOrder.push_back(f.game.CurrentIndex());
            stillToCome.push_back(f.game.SpeciesStillToCome());
            EXPECT_EQ(f.view.questions.back().stillToCome, PlacesOfAll(stillToCome.back())) << "question " << stillToCome.size();
            f.AnswerRight();
        }
        ASSERT_EQ(askedInOrder.size(), std::size_t(QuestionsPerGame));
        // The last question is left out, since nothing of this game follows it; it is checked on
        // its own below.
        for (std::size_t q = 0; q + 1 < askedInOrder.size(); ++q) {
            std::vector<SpeciesIndex> later(askedInOrder.begin() + std::ptrdiff_t(q) + 1, askedInOrder.end());
            // The game reports the species in ascending order, so the later questions are sorted
            // before comparing.
            std::sort(later.begin(), later.end());
            EXPECT_EQ(stillToCome[q], later) << "question " << q + 1;
        }
        EXPECT_EQ(stillToCome.back(), std::vector<SpeciesIndex>{FirstSpecies});
        EXPECT_EQ(f.game.CurrentIndex(), FirstSpecies);
        // The last press has opened a new game, and at its question 1 the same species are still
        // to come as at the first game's question 1.
        EXPECT_EQ(f.game.SpeciesStillToCome(), stillToCome.front());
        EXPECT_EQ(f.view.questions.back().stillToCome, PlacesOfAll(stillToCome.front()));
    }
}

// Each row makes one press in a given state and checks the view and the game after it. A wrong
// answer keeps the question and shows the panel; a right one, or any press after a wrong one,
// moves on or ends the game.
TEST(QuizGame, AnswerStateTable)
{
    struct Case {
        const char* name;
        int question;     // the question the press is made on
        bool priorWrong;  // a wrong answer already given on it (state NEXT / Start page)
        bool right;
        const char* caption;
        int questionAfter;
        bool errorPanel;
        bool finished;
    };
    const Case cases[] = {
        {"OK right mid-game", 5, false, true, "OK", 6, false, false},
        {"OK wrong mid-game", 5, false, false, "NEXT", 5, true, false},
        {"NEXT moves on", 5, true, true, "OK", 6, false, false},
        {"OK right last", 18, false, true, "OK", 1, false, true},
        {"OK wrong last", 18, false, false, "Start page", 18, true, false},
        {"Start page finishes", 18, true, true, "OK", 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture f;
        // Stops with the row's question on show and untouched: for question 5 it answers 1 to 4.
        f.PlayThrough(c.question - 1, {});
        ASSERT_EQ(f.game.QuestionNo(), c.question);
        if (c.priorWrong)
            f.AnswerWrong();
        // In rows with `priorWrong` this is the second press, so the right name has no part in the
        // outcome.
        if (c.right)
            f.AnswerRight();
        else
            f.AnswerWrong();
        EXPECT_EQ(f.view.caption, c.caption);
        EXPECT_EQ(std::string(CaptionOf(f.game.State())), c.caption);
        EXPECT_EQ(f.game.QuestionNo(), c.questionAfter);
        EXPECT_EQ(f.view.errorPanelVisible, c.errorPanel);
        EXPECT_EQ(f.view.answerControlsEnabled, !c.errorPanel);
        // A wrong answer to question 18 gives no score yet; the score comes with the press that
        // leaves the question.
        EXPECT_EQ(f.view.scores.size(), c.finished ? 1u : 0u);
    }
}

TEST(QuizGame, WrongAnswerShowsTallyAndCorrectNameThenNextPressMovesOnWhateverIsTyped)
{
    GameFixture f;
    f.AnswerWrong();
    EXPECT_EQ(f.view.tally, " Chyb: 1/1 ");
    EXPECT_EQ(f.view.correctName, "Čičorka pestrá");
    EXPECT_FALSE(f.view.answerControlsEnabled);
    // This name belongs to another species, yet it is not judged: the error count stays at 1.
    f.game.Submit("Jetel luční", "whatever");
    EXPECT_EQ(f.game.QuestionNo(), 2);
    EXPECT_EQ(f.game.ErrorCount(), 1);
    EXPECT_TRUE(f.view.answerControlsEnabled);
    EXPECT_FALSE(f.view.errorPanelVisible);
    // The opening question logs no "clear" lines, so finding them here means that the presses
    // emptied both answer controls.
    EXPECT_NE(std::find(f.view.log.rbegin(), f.view.log.rend(), "clear typed"), f.view.log.rend());
    EXPECT_NE(std::find(f.view.log.rbegin(), f.view.log.rend(), "clear chosen"), f.view.log.rend());
}

TEST(QuizGame, TwoErrorsTheSecondOnQuestionNineThenRightLastAnswer)
{
    GameFixture f;
    // Question 4 costs two presses, and the right answer to 8 leaves question 9 open for the
    // second error.
    f.PlayThrough(8, {4});
    f.AnswerWrong();
    EXPECT_EQ(f.view.tally, " Chyb: 2/9 ");
    f.game.Submit("", "");
    f.PlayThrough(QuestionsPerGame, {});
    EXPECT_EQ(f.view.scores, (std::vector<std::string>{"Začátečník: Skore: 2 / 18"}));
}

TEST(QuizGame, ThreeErrorsThenWrongLastAnswerScoresFour)
{
    GameFixture f;
    f.PlayThrough(QuestionsPerGame, {2, 7, 11, 18});
    EXPECT_EQ(f.view.tally, " Chyb: 4/18 ");
    EXPECT_EQ(f.view.caption, "Start page");
    // The tally already includes the wrong last answer while ErrorCount does not; the score
    // reached by the next press must still be 4.
    EXPECT_EQ(f.game.ErrorCount(), 3);
    EXPECT_TRUE(f.view.scores.empty());
    f.game.Submit("", "");
    EXPECT_EQ(f.view.scores, (std::vector<std::string>{"Začátečník: Skore: 4 / 18"}));
}

TEST(QuizGame, FlawlessAdvancedGameScoresZeroWithAdvancedPrefix)
{
    GameFixture f;
    // Set after the first question is prepared, which is early enough for the score's prefix. The
    // answers below come through the typed argument.
    f.game.difficulty = Difficulty::Advanced;
    while (f.view.scores.empty())
        f.game.Submit("", f.CurrentName());
    EXPECT_EQ(f.view.scores, (std::vector<std::string>{"Pokročilý: Skore: 0 / 18"}));
}

// An answer is right when either the chosen or the typed text equals the key exactly; case,
// spaces, diacritics and parentheses all count.
TEST(QuizGame, StrictJudging)
{
    struct Case { const char* name; const char* chosen; const char* typed; bool right; };
    const Case cases[] = {
        {"chosen exact", "Jetel luční", "", true},
        {"typed exact", "", "Jetel luční", true},
        {"either control decides", "Tolice", "Jetel luční", true},
        {"small initial", "", "jetel luční", false},
        {"trailing space", "", "Jetel luční ", false},
        {"leading space", "Jetel luční", " ", true},
        {"without diacritics", "", "Jetel lucni", false},
        {"empty answer", "", "", false},
    };
    const Case parenthesised[] = {
        {"with parentheses", "", "(vikev ptačí)", true},
        {"without parentheses", "", "vikev ptačí", false},
    };
    // Answers rightly until `species` is asked, then makes the row's press. A game without it is
    // dropped for the next seed, and the search has no upper bound, so the species must be one
    // that games ask.
    auto judge = [](SpeciesIndex species, const Case& c) {
        for (unsigned seed = 1;; ++seed) {
            GameFixture f(seed);
            while (f.game.QuestionNo() < QuestionsPerGame && f.game.CurrentIndex() != species)
                f.AnswerRight();
            if (f.game.CurrentIndex() != species)
                continue;
            const int before = f.game.QuestionNo();
            f.game.Submit(c.chosen, c.typed);
            const bool judgedRight = f.view.caption == "OK";
            EXPECT_EQ(judgedRight, c.right) << c.name;
            // A right answer changes the question number, or records a score if the species came
            // last; a wrong one does neither.
            EXPECT_EQ(f.game.QuestionNo() != before || !f.view.scores.empty(), c.right) << c.name;
            return;
        }
    };
    for (const Case& c : cases)
        judge(1, c);
    for (const Case& c : parenthesised)
        judge(16, c);
}

TEST(QuizGame, FinishedGameLeavesTheNextGameAtQuestionOneWithCleanState)
{
    GameFixture f;
    f.PlayThrough(QuestionsPerGame, {3, 18});
    // Taken before the finishing press, so the loads compared below are those of the next game's
    // opening question alone.
    const std::size_t before = f.view.log.size();
    f.game.Submit("", "");
    ASSERT_EQ(f.view.scores.size(), 1u);
    EXPECT_EQ(f.game.QuestionNo(), 1);
    EXPECT_EQ(f.game.ErrorCount(), 0);
    EXPECT_EQ(f.game.CurrentIndex(), 0);
    EXPECT_EQ(f.game.State(), AnswerState::Ok);
    EXPECT_EQ(f.view.caption, "OK");
    EXPECT_EQ(f.view.questionNumber, "1. ");
    EXPECT_FALSE(f.view.errorPanelVisible);
    EXPECT_TRUE(f.view.answerControlsEnabled);
    EXPECT_TRUE(std::all_of(f.game.AskedList().begin(), f.game.AskedList().end(), [](int v) { return v == 0; }));
    EXPECT_EQ(PictureLoadsAfter(f.view.log, before), ExpectedLoads(0));

    // The next game plays through as a fresh one.
    f.PlayThrough(QuestionsPerGame, {});
    // The first game had two errors, so 0 here shows that none were carried over.
    EXPECT_EQ(f.view.scores.back(), "Začátečník: Skore: 0 / 18");
}
