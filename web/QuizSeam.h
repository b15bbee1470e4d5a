// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The game's side of the seam: what the page's script calls, as plain C
// calls over one game, the page's only one. Texts are UTF-8; those returned
// live as long as the program.

extern "C" {

// A new game at question 1. Seed 0 draws from the clock, as the desktop
// quiz does; any other seed gives a repeatable game.
void zelanor_new_game(unsigned seed);
// 0 for the beginner, 1 for the advanced player; read when a game finishes.
void zelanor_set_difficulty(int advanced);
// The action button was pressed with the chosen and the typed answer.
void zelanor_submit(const char* chosen, const char* typed);

int zelanor_species_count();
// The names of the drop-down list, in its order.
const char* zelanor_choice(int position);
// The name a species' question expects.
const char* zelanor_answer_key(int species);

}
