// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/AnswerState.h"
#include "quiz/PicturePlaces.h"

#include <string>
#include <vector>

namespace zelanor {

// The pictures of a question: the places it shows, in slot order, and the
// places a later question may show, which can be decoded while it is on
// screen.
struct QuestionPlaces {
    std::vector<PicturePlace> shown;
    std::vector<PicturePlace> stillToCome;
    friend bool operator==(const QuestionPlaces&, const QuestionPlaces&) = default;
};

// What a game shows. The quiz window implements this; tests implement it with
// a recorder.
class QuizView {
public:
    virtual ~QuizView() = default;

    // A new question: only the views of its places are visible, and they
    // show its pictures. A picture that cannot be loaded leaves its view
    // empty and is reported once the operation has finished.
    virtual void ShowQuestion(const QuestionPlaces& places) = 0;

    virtual void SetQuestionNumber(const std::string& text) = 0;
    virtual void ShowErrorPanel(const std::string& tally, const std::string& correctName) = 0;
    virtual void HideErrorPanel() = 0;
    // The action button leads on as the state says.
    virtual void SetAnswerState(AnswerState state) = 0;
    virtual void SetAnswerControlsEnabled(bool enabled) = 0;
    virtual void ClearTypedAnswer() = 0;
    virtual void ClearChosenAnswer() = 0;

    virtual void GameFinished(const std::string& score) = 0;
};

} // namespace zelanor
