// SPDX-License-Identifier: GPL-3.0-or-later

// Plays the seeded games of a table through the page's seam, natively, and
// prints every call the game makes to the page, one per line, as
// seam-transcript.js prints them from the module the page carries.
// Usage: web_seam_transcript GAMES.txt

#include "web/PageCalls.h"
#include "web/QuizSeam.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// main plays each game by calling the game's zelanor_ functions, and the game answers through the
// zelanor_page_ functions defined here, which print what they are given. Two of them also leave
// word for main in these shared variables: which species is asked, and that the game is over. The
// loop in main reads both as soon as a call returns, so it relies on the page having been called
// by then.
int currentSpecies = 0;
bool finished = false;

void Print(const std::string& call, const std::string& text = {})
{
    std::printf("%s %s\n", call.c_str(), text.c_str());
}

// "0 obr/0/5.jpg\n..." names species 5.
int SpeciesShown(const std::string& shown)
{
    // In "0 obr/0/5.jpg" the first ".jpg" is at 9 and the last slash before it at 7, so stoi gets
    // "5.jpg" and stops at the dot; later lines do not matter.
    const std::size_t slash = shown.rfind('/', shown.find(".jpg"));
    return std::stoi(shown.substr(slash + 1));
}

} // namespace

extern "C" {

void zelanor_page_show_question(const char* shown, const char* stillToCome)
{
    currentSpecies = SpeciesShown(shown);
    Print("question", std::string(shown) + " | " + stillToCome);
}
void zelanor_page_set_question_number(const char* text) { Print("number", text); }
void zelanor_page_show_error_panel(const char* tally, const char* correctName)
{
    Print("error", std::string(tally) + "|" + correctName);
}
void zelanor_page_hide_error_panel() { Print("hide-error"); }
void zelanor_page_set_answer_state(const char* caption) { Print("state", caption); }
void zelanor_page_set_answer_controls_enabled(int enabled) { Print("enabled", std::to_string(enabled)); }
void zelanor_page_clear_typed_answer() { Print("clear-typed"); }
void zelanor_page_clear_chosen_answer() { Print("clear-chosen"); }
void zelanor_page_game_finished(const char* score)
{
    finished = true;
    Print("finished", score);
}

}

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: web_seam_transcript GAMES.txt\n");
        return 2;
    }
    std::ifstream table(argv[1]);
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream words(line);
        std::string kind, difficulty;
        unsigned seed = 0;
        if (!(words >> kind) || kind != "game")
            continue;
        // "game 7 advanced 2 5" is seed 7, typed answers, questions 2 and 5 answered wrongly; any
        // other difficulty word plays as a beginner.
        words >> seed >> difficulty;
        std::set<int> wrong;
        for (int q; words >> q;)
            wrong.insert(q);
        Print("game", line);
        const bool advanced = difficulty == "advanced";
        zelanor_set_difficulty(advanced ? 1 : 0);
        zelanor_new_game(seed);
        // Still true after an earlier game, which would end this one before its first answer.
        finished = false;
        for (int question = 1; !finished; ++question) {
            // Both submits belong to one question, so the count goes up once for the pair.
            if (wrong.count(question)) {
                zelanor_submit("", "nesmysl");
                zelanor_submit("", "");
            } else {
                const std::string name = zelanor_answer_key(currentSpecies);
                // A beginner's answer goes in the first argument, an advanced player's in the
                // second; the other stays empty.
                zelanor_submit(advanced ? "" : name.c_str(), advanced ? name.c_str() : "");
            }
        }
    }
    return 0;
}
