// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/QuizView.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Records what a game shows, as lines such as "show 2 obr/2/0.jpg", and fails
// the loads of the paths in failingPaths.
class RecordingQuizView final : public zelanor::QuizView {
public:
    void HidePictures() override { log.push_back("hide pictures"); }
    std::optional<std::string> ShowPicture(zelanor::Slot slot, const std::string& path) override
    {
        log.push_back("show " + SlotName(slot) + " " + path);
        if (failingPaths.count(path))
            return "Cannot open file \"" + path + "\".";
        return std::nullopt;
    }
    void ClearPicture(zelanor::Slot slot) override { log.push_back("clear " + SlotName(slot)); }
    void SetQuestionNumber(const std::string& text) override { questionNumber = text; }
    void ShowErrorPanel(const std::string& t, const std::string& name) override
    {
        errorPanelVisible = true;
        tally = t;
        correctName = name;
    }
    void HideErrorPanel() override { errorPanelVisible = false; }
    void SetAnswerState(zelanor::AnswerState state) override { caption = zelanor::CaptionOf(state); }
    void SetAnswerControlsEnabled(bool enabled) override { answerControlsEnabled = enabled; }
    void ClearTypedAnswer() override { log.push_back("clear typed"); }
    void ClearChosenAnswer() override { log.push_back("clear chosen"); }
    void GameFinished(const std::string& s) override { scores.push_back(s); }
    void ReportPictureErrors(const std::vector<std::string>& errors) override
    {
        for (const auto& e : errors)
            log.push_back("error " + e);
        reportedErrors.insert(reportedErrors.end(), errors.begin(), errors.end());
    }

    static std::string SlotName(zelanor::Slot slot) { return std::to_string(static_cast<int>(slot)); }

    std::vector<std::string> log;
    std::set<std::string> failingPaths;
    std::string questionNumber;
    std::string tally;
    std::string correctName;
    std::string caption = "OK";
    bool errorPanelVisible = false;
    bool answerControlsEnabled = true;
    std::vector<std::string> scores;
    std::vector<std::string> reportedErrors;
};
