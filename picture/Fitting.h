// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

namespace zelanor::picture {

// How a picture view draws its picture.
enum class Scaling {
    Natural,      // at its own size, clipped to the view
    Stretch,      // to the whole view, aspect not kept
    Proportional  // shrunk to fit keeping its aspect, never enlarged
};

struct ViewFit {
    Scaling scaling = Scaling::Proportional;
    bool centred = false;
    friend bool operator==(const ViewFit&, const ViewFit&) = default;
};

// The rectangle, in view coordinates, that a picture of `picture` size is
// drawn into within a view of `view` size.
QRect DrawnRect(QSize picture, QSize view, ViewFit fit);

} // namespace zelanor::picture
