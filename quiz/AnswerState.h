// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace zelanor {

// Where the answer cycle stands; the action button's caption is its name.
enum class AnswerState { Ok, Next, StartPage };

std::string_view CaptionOf(AnswerState state);

} // namespace zelanor
