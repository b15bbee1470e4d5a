// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPainter>

#include <cstdint>

namespace zelanor::artwork {

struct FalconOptions {
    bool wholeBird = true;    // false: head, neck and shoulders only
    bool fineFeathers = true; // small strokes that only show at large sizes
    std::uint32_t seed = 1;   // varies the feather strokes
};

// A perched falcon seen from the side, facing left, painted in its own frame:
// the head's centre at the origin and a head radius of about 100 units. The
// whole bird with its perch spans about x -170..230 and y -110..1060; the head
// with its beak about x -155..110 and y -105..110.
void PaintFalcon(QPainter& p, const FalconOptions& options);

} // namespace zelanor::artwork
