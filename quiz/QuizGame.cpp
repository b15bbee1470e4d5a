// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/QuizGame.h"

#include <algorithm>

namespace zelanor {

namespace {

// Runs the quiz as a small state machine driven by Submit. In the Ok state an answer is judged; a
// wrong one shows the correct name and waits in Next, or in StartPage on the last question, for
// another press. MoveOn draws and records the next species, while FinishGame reports the score and
// sets up a new game. The asked list and the question number together tell which species are used
// up, and PrepareFirstQuestion must run before the first Submit.
std::string QuestionNumberText(int n)
{
    return std::to_string(n) + ". ";
}

std::string TallyText(int errors, int questions)
{
    return " Chyb: " + std::to_string(errors) + "/" + std::to_string(questions) + " ";
}

std::string ScoreText(Difficulty difficulty, int errors, int questions)
{
    const char* prefix = difficulty == Difficulty::Beginner ? "Začátečník" : "Pokročilý";
    return std::string(prefix) + ": Skore: " + std::to_string(errors) + " / " + std::to_string(questions);
}

} // namespace

QuizGame::QuizGame(QuizView& view, RandomSource& random)
    : view_(view)
    , random_(random)
{
}

void QuizGame::PrepareFirstQuestion()
{
    currentIndex_ = FirstSpecies;
    ShowPicturesOf(currentIndex_);
    RecordQuestion();
}

void QuizGame::Submit(const std::string& chosen, const std::string& typed)
{
    Judge(chosen, typed);
}

void QuizGame::FinishGame(int errors)
{
    // The score needs the question number, so it goes out before the reset: two earlier errors and
    // a wrong last answer give "3 / 18".
    view_.GameFinished(ScoreText(difficulty, errors, questionNo_));
    SetState(AnswerState::Ok);

    questionNo_ = 0;
    errorCount_ = 0;
    // DrawNextSpecies also reads the entry after the last recorded one and counts on 0 there. A
    // species left from the previous game could be the only one still free, and its loop would
    // never end.
    askedList_.fill(0);
    currentIndex_ = FirstSpecies;

    // Needs the reset above, so that the other seventeen species count as still to come.
    ShowPicturesOf(currentIndex_);
    RecordQuestion();

    view_.HideErrorPanel();
    view_.ClearTypedAnswer();
    view_.ClearChosenAnswer();
    view_.SetAnswerControlsEnabled(true);
}

void QuizGame::Judge(const std::string& chosen, const std::string& typed)
{
    // The last answer was wrong and its error is not in the counter yet, hence the added one.
    if (state_ == AnswerState::StartPage) {
        FinishGame(errorCount_ + 1);
        return;
    }

    view_.SetAnswerControlsEnabled(false);

    const std::string_view expected = AnswerKey[currentIndex_];
    // Either text is enough, compared exactly. In Next the error is already counted, so any text
    // passes and the press just moves on.
    const bool right = chosen == expected || typed == expected || state_ == AnswerState::Next;

    if (questionNo_ == QuestionsPerGame) {
        // The counter stays behind on the last question; the tally and the
        // score add the error themselves.
        if (right)
            FinishGame(errorCount_);
        else
            ShowWrongAnswer(errorCount_ + 1, AnswerState::StartPage);
        return;
    }

    if (!right) {
        ++errorCount_;
        ShowWrongAnswer(errorCount_, AnswerState::Next);
        return;
    }

    MoveOn();
}

void QuizGame::ShowWrongAnswer(int talliedErrors, AnswerState nextState)
{
    view_.ShowErrorPanel(TallyText(talliedErrors, questionNo_), std::string(AnswerKey[currentIndex_]));
    SetState(nextState);
}

void QuizGame::MoveOn()
{
    view_.SetAnswerControlsEnabled(true);
    view_.ClearChosenAnswer();
    view_.ClearTypedAnswer();
    SetState(AnswerState::Ok);
    view_.HideErrorPanel();

    // The draw must come before recording, which stores currentIndex_ and advances the number.
    currentIndex_ = DrawNextSpecies();
    RecordQuestion();
    ShowPicturesOf(currentIndex_);
}

void QuizGame::SetState(AnswerState state)
{
    state_ = state;
    view_.SetAnswerState(state);
}

std::vector<SpeciesIndex> QuizGame::SpeciesStillToCome() const
{
    const auto asked = askedList_.begin();
    const auto askedEnd = asked + questionNo_;
    std::vector<SpeciesIndex> species;
    for (SpeciesIndex s = 0; s < SpeciesCount; ++s) {
        if (std::find(asked, askedEnd, s) == askedEnd)
            species.push_back(s);
    }
    // All species are asked by now, so this is the sole entry and lets the next game's opening
    // pictures be prepared.
    if (questionNo_ == QuestionsPerGame)
        species.push_back(FirstSpecies);
    return species;
}

SpeciesIndex QuizGame::DrawNextSpecies()
{
    // Entries 0 .. QuestionNo: the last of them is still 0, which changes
    // nothing since species 0 is always asked first.
    const auto asked = askedList_.begin();
    const auto askedEnd = asked + questionNo_ + 1;

    random_.Reseed();
    SpeciesIndex drawn = random_.Draw(SpeciesCount);
    // Ends because at least one species is free: Judge finishes the game at question 18 instead of
    // drawing again.
    while (std::find(asked, askedEnd, drawn) != askedEnd)
        drawn = random_.Draw(SpeciesCount);
    return drawn;
}

void QuizGame::RecordQuestion()
{
    // The number before the increment is the index: question 1 goes into entry 0.
    askedList_[questionNo_] = currentIndex_;
    ++questionNo_;
    view_.SetQuestionNumber(QuestionNumberText(questionNo_));
}

void QuizGame::ShowPicturesOf(SpeciesIndex species)
{
    // Called before or after the question is recorded; either way the
    // species on show is not one still to come.
    QuestionPlaces places{PlacesOf(species), {}};
    for (const SpeciesIndex later : SpeciesStillToCome()) {
        // Before recording, as at question 1, the shown species is still in the list.
        if (later == species)
            continue;
        const std::vector<PicturePlace> laterPlaces = PlacesOf(later);
        places.stillToCome.insert(places.stillToCome.end(), laterPlaces.begin(), laterPlaces.end());
    }
    view_.ShowQuestion(places);
}

} // namespace zelanor
