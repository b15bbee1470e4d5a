// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/QuizView.h"

namespace zelanor::web {

// The game's view on a web page: each output goes on to the page's script
// as one call of PageCalls.h.
class PageView final : public QuizView {
public:
    void ShowQuestion(const QuestionPlaces& places) override;
    void SetQuestionNumber(const std::string& text) override;
    void ShowErrorPanel(const std::string& tally, const std::string& correctName) override;
    void HideErrorPanel() override;
    void SetAnswerState(AnswerState state) override;
    void SetAnswerControlsEnabled(bool enabled) override;
    void ClearTypedAnswer() override;
    void ClearChosenAnswer() override;
    void GameFinished(const std::string& score) override;
};

} // namespace zelanor::web
