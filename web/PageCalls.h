// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The page's side of the seam: what the game shows, as plain C calls that
// the page's script answers (page-calls.js) and that a native test answers
// with a recorder. Texts are UTF-8, valid for the length of the call.

extern "C" {

// A new question: one line "<slot> <path>" per picture shown, in slot
// order, then the pictures a later question may show, in the same form.
void zelanor_page_show_question(const char* shown, const char* stillToCome);
void zelanor_page_set_question_number(const char* text);
void zelanor_page_show_error_panel(const char* tally, const char* correctName);
void zelanor_page_hide_error_panel();
// The action button's caption: "OK", "NEXT" or "Start page".
void zelanor_page_set_answer_state(const char* caption);
void zelanor_page_set_answer_controls_enabled(int enabled);
void zelanor_page_clear_typed_answer();
void zelanor_page_clear_chosen_answer();
void zelanor_page_game_finished(const char* score);

}
