// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/Fitting.h"

#include <gtest/gtest.h>

namespace zelanor::picture {
namespace {

// A table of picture and view sizes checks where DrawnRect puts a picture under each scaling rule,
// and a second test covers empty sizes. The expected rectangles fix the rounding to the pixel.
constexpr ViewFit kCentredProportional{Scaling::Proportional, true};

struct FitCase {
    const char* name;
    QSize picture;
    QSize view;
    ViewFit fit;
    QRect drawn;
};

// Proportional sizes are cut down, not rounded: 963 x 584 in a width of 393 gives a height of
// 238.3, so 238, and the top is (480 - 238) / 2 = 121. In the row of 1488 x 1984, 598.7 becomes
// 598. Centring a larger picture gives negative offsets: (120 - 181) / 2 = -30.5 becomes -30.
const FitCase kFitCases[] = {
    {"wide photo in the centre view", {963, 584}, {393, 480}, kCentredProportional, {0, 121, 393, 238}},
    {"small photo keeps its size", {300, 200}, {393, 480}, kCentredProportional, {46, 140, 300, 200}},
    {"tall photo", {300, 900}, {393, 480}, kCentredProportional, {116, 0, 160, 480}},
    {"square photo wider than the view", {600, 600}, {393, 480}, kCentredProportional, {0, 43, 393, 393}},
    {"panorama", {2000, 500}, {393, 480}, kCentredProportional, {0, 191, 393, 98}},
    {"tall photo too wide once fitted", {1488, 1984}, {449, 601}, {Scaling::Proportional, false}, {0, 0, 449, 598}},
    {"exact fit", {393, 480}, {393, 480}, kCentredProportional, {0, 0, 393, 480}},
    {"HiDPI ratio 2", {963, 584}, {786, 960}, kCentredProportional, {0, 242, 786, 476}},
    {"stretched ignores the aspect", {963, 584}, {968, 585}, {Scaling::Stretch, false}, {0, 0, 968, 585}},
    {"natural size clipped by the view", {181, 269}, {121, 201}, {Scaling::Natural, false}, {0, 0, 181, 269}},
    {"natural and centred rounds toward zero", {181, 269}, {120, 200}, {Scaling::Natural, true}, {-30, -34, 181, 269}},
};

TEST(DrawnRectTest, FollowsTheScalingRules)
{
    for (const FitCase& c : kFitCases)
        EXPECT_EQ(DrawnRect(c.picture, c.view, c.fit), c.drawn) << c.name;
}

TEST(DrawnRectTest, EmptyPictureOrViewDrawsNothing)
{
    // One zero side is enough to make the view empty.
    EXPECT_TRUE(DrawnRect({}, {393, 480}, kCentredProportional).isNull());
    EXPECT_TRUE(DrawnRect({963, 584}, {0, 480}, kCentredProportional).isNull());
}

} // namespace
} // namespace zelanor::picture
