// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/AnswerState.h"
#include "quiz/Catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace zelanor {

// What a game shows. The quiz window implements this; tests implement it with
// a recorder.
class QuizView {
public:
    virtual ~QuizView() = default;

    virtual void HidePictures() = 0;
    // Makes the slot's view visible, then loads the file into it. Returns the
    // error text when the picture could not be loaded.
    virtual std::optional<std::string> ShowPicture(Slot slot, const std::string& path) = 0;
    // A slot whose file failed shows nothing rather than an older picture.
    virtual void ClearPicture(Slot slot) = 0;

    virtual void SetQuestionNumber(const std::string& text) = 0;
    virtual void ShowErrorPanel(const std::string& tally, const std::string& correctName) = 0;
    virtual void HideErrorPanel() = 0;
    // The action button leads on as the state says.
    virtual void SetAnswerState(AnswerState state) = 0;
    virtual void SetAnswerControlsEnabled(bool enabled) = 0;
    virtual void ClearTypedAnswer() = 0;
    virtual void ClearChosenAnswer() = 0;

    virtual void GameFinished(const std::string& score) = 0;
    // Called once at the end of an operation that failed to load pictures,
    // after everything else of the operation has been shown.
    virtual void ReportPictureErrors(const std::vector<std::string>& errors) = 0;
};

} // namespace zelanor
