// SPDX-License-Identifier: GPL-3.0-or-later
// What the game shows, handed to the view the page (or a test) gave the
// module as its `view`.
mergeInto(LibraryManager.library, {
    zelanor_page_show_question: function (shown, stillToCome) {
        Module.view.showQuestion(UTF8ToString(shown), UTF8ToString(stillToCome));
    },
    zelanor_page_set_question_number: function (text) {
        Module.view.setQuestionNumber(UTF8ToString(text));
    },
    zelanor_page_show_error_panel: function (tally, correctName) {
        Module.view.showErrorPanel(UTF8ToString(tally), UTF8ToString(correctName));
    },
    zelanor_page_hide_error_panel: function () {
        Module.view.hideErrorPanel();
    },
    zelanor_page_set_answer_state: function (caption) {
        Module.view.setAnswerState(UTF8ToString(caption));
    },
    zelanor_page_set_answer_controls_enabled: function (enabled) {
        Module.view.setAnswerControlsEnabled(enabled !== 0);
    },
    zelanor_page_clear_typed_answer: function () {
        Module.view.clearTypedAnswer();
    },
    zelanor_page_clear_chosen_answer: function () {
        Module.view.clearChosenAnswer();
    },
    zelanor_page_game_finished: function (score) {
        Module.view.gameFinished(UTF8ToString(score));
    },
});
