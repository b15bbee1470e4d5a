// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/AnswerState.h"

namespace zelanor {

// Maps each state to fixed button text; the views point to string literals, so they stay valid.
std::string_view CaptionOf(AnswerState state)
{
    switch (state) {
    case AnswerState::Ok: return "OK";
    case AnswerState::Next: return "NEXT";
    case AnswerState::StartPage: return "Start page";
    }
    return "OK";
}

} // namespace zelanor
