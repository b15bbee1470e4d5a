// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/QuizView.h"

#include <string>
#include <vector>

// Records what a game shows: each question as the line "question" followed by
// a line such as "show 2 obr/2/0.jpg" for each of its places.
class RecordingQuizView final : public zelanor::QuizView {
public:
    void ShowQuestion(const zelanor::QuestionPlaces& places) override
    {
        // Logged ahead of the pictures, so each "show" line belongs to the nearest "question"
        // above it.
        log.push_back("question");
        for (const zelanor::PicturePlace& place : places.shown)
            log.push_back("show " + SlotName(place.slot) + " " + zelanor::PicturePath(place));
        // Keeps a full copy, because the species still to come are not in the log and tests read
        // them from here.
        questions.push_back(places);
    }
    void SetQuestionNumber(const std::string& text) override { questionNumber = text; }
    void ShowErrorPanel(const std::string& t, const std::string& name) override
    {
        errorPanelVisible = true;
        tally = t;
        correctName = name;
    }
    // The tally and the name keep their last values, so tests must check the flag to know whether
    // they are on show.
    void HideErrorPanel() override { errorPanelVisible = false; }
    void SetAnswerState(zelanor::AnswerState state) override { caption = zelanor::CaptionOf(state); }
    void SetAnswerControlsEnabled(bool enabled) override { answerControlsEnabled = enabled; }
    void ClearTypedAnswer() override { log.push_back("clear typed"); }
    void ClearChosenAnswer() override { log.push_back("clear chosen"); }
    void GameFinished(const std::string& s) override { scores.push_back(s); }

    // Gives the slot's number as text, as in "show 2"; expected logs are built with the same
    // function.
    static std::string SlotName(zelanor::Slot slot) { return std::to_string(static_cast<int>(slot)); }

    // Holds questions, pictures and clearings in order of arrival; the other calls leave no line
    // here.
    std::vector<std::string> log;
    std::vector<zelanor::QuestionPlaces> questions;
    std::string questionNumber;
    std::string tally;
    std::string correctName;
    std::string caption = "OK";
    bool errorPanelVisible = false;
    bool answerControlsEnabled = true;
    // One entry for each finished game, so its size also tells tests when a game has ended.
    std::vector<std::string> scores;
};
