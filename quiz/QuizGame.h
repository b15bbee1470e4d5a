// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A game is eighteen questions, one per species, in random order except that
// question 1 is always species 0. The quiz window calls the operations below
// from its handlers and shows what the game reports through QuizView; the
// random draws come from a RandomSource. A wrong answer is counted and the
// correct name shown; the next press of the action button moves on. After the
// eighteenth question the score goes out through QuizView::GameFinished and
// the next game is prepared at once, so it waits at question 1.
//
// The game says which picture places each question shows
// (QuizView::ShowQuestion); it never loads a picture itself.

#include "quiz/Catalogue.h"
#include "quiz/QuizView.h"
#include "quiz/RandomSource.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelanor {

enum class Difficulty { Beginner, Advanced };

inline constexpr int QuestionsPerGame = SpeciesCount;
// Question 1 of every game.
inline constexpr SpeciesIndex FirstSpecies = 0;

class QuizGame {
public:
    QuizGame(QuizView& view, RandomSource& random);

    // Sets up question 1 (species 0) and shows its pictures.
    void PrepareFirstQuestion();
    // The action button was pressed with these answer texts.
    void Submit(const std::string& chosen, const std::string& typed);
    // Ends the game with the given error count and prepares the next one.
    void FinishGame(int errors);

    Difficulty difficulty = Difficulty::Beginner;

    int QuestionNo() const { return questionNo_; }
    int ErrorCount() const { return errorCount_; }
    SpeciesIndex CurrentIndex() const { return currentIndex_; }
    AnswerState State() const { return state_; }
    const std::array<std::int32_t, 1001>& AskedList() const { return askedList_; }
    // The species whose pictures a later question may show, in species
    // order: those not asked yet in this game and, on the last question,
    // the first species, which opens the next game.
    std::vector<SpeciesIndex> SpeciesStillToCome() const;

private:
    void Judge(const std::string& chosen, const std::string& typed);
    void MoveOn();
    void ShowWrongAnswer(int talliedErrors, AnswerState nextState);
    void SetState(AnswerState state);
    SpeciesIndex DrawNextSpecies();
    void RecordQuestion();
    void ShowPicturesOf(SpeciesIndex species);

    QuizView& view_;
    RandomSource& random_;

    std::int32_t questionNo_ = 0;
    std::int32_t errorCount_ = 0;
    SpeciesIndex currentIndex_ = 0;
    std::array<std::int32_t, 1001> askedList_{};
    AnswerState state_ = AnswerState::Ok;
};

} // namespace zelanor
