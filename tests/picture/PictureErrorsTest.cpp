// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/PictureErrors.h"

#include <gtest/gtest.h>

namespace zelanor::picture {
namespace {

// Runs a table of messages through WithFullStop: a text ending in a digit gains a full stop, while
// one already ending in a closing bracket, full stop or exclamation mark, or an empty one, comes
// back unchanged.
TEST(PictureErrorsTest, FullStopFollowsTheLastCharacter)
{
    struct Case { const char* text; const char* shown; };
    const Case cases[] = {
        {"JPEG error #42", "JPEG error #42."},
        {"Unknown picture file extension (.png)", "Unknown picture file extension (.png)"},
        {"Already a sentence.", "Already a sentence."},
        {"Exclaimed!", "Exclaimed!"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFullStop(QString::fromUtf8(c.text)), QString::fromUtf8(c.shown)) << c.text;
}

} // namespace
} // namespace zelanor::picture
