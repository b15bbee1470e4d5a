// SPDX-License-Identifier: GPL-3.0-or-later

#include "web/PageView.h"

#include "web/PageCalls.h"

#include <string>
#include <vector>

namespace zelanor::web {

namespace {

// Passes the quiz's outputs on to the page's script as plain C calls. Texts go over as C strings,
// the enabled switch as 1 or 0, and lists of picture places as lines of text put together here.
// The view keeps no state of its own, so the page sees the calls in the order the game makes them.
std::string PlaceLines(const std::vector<PicturePlace>& places)
{
    std::string lines;
    for (const PicturePlace& place : places) {
        // The break goes before every line but the first: three places give two breaks, and no
        // places give an empty text.
        if (!lines.empty())
            lines += '\n';
        lines += std::to_string(static_cast<int>(place.slot)) + ' ' + PicturePath(place);
    }
    return lines;
}

} // namespace

void PageView::ShowQuestion(const QuestionPlaces& places)
{
    // Both temporary strings live until the call returns, which is as long as the script may read
    // them.
    zelanor_page_show_question(PlaceLines(places.shown).c_str(), PlaceLines(places.stillToCome).c_str());
}

void PageView::SetQuestionNumber(const std::string& text)
{
    zelanor_page_set_question_number(text.c_str());
}

void PageView::ShowErrorPanel(const std::string& tally, const std::string& correctName)
{
    zelanor_page_show_error_panel(tally.c_str(), correctName.c_str());
}

void PageView::HideErrorPanel()
{
    zelanor_page_hide_error_panel();
}

void PageView::SetAnswerState(AnswerState state)
{
    zelanor_page_set_answer_state(std::string(CaptionOf(state)).c_str());
}

void PageView::SetAnswerControlsEnabled(bool enabled)
{
    zelanor_page_set_answer_controls_enabled(enabled ? 1 : 0);
}

void PageView::ClearTypedAnswer()
{
    zelanor_page_clear_typed_answer();
}

void PageView::ClearChosenAnswer()
{
    zelanor_page_clear_chosen_answer();
}

void PageView::GameFinished(const std::string& score)
{
    zelanor_page_game_finished(score.c_str());
}

} // namespace zelanor::web
