// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What a load gives a view: the decoded picture or the text of what went
// wrong, and the drawing it was decoded for. Both the decoders and the
// loader that chooses between them build on these.

#include "picture/Fitting.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace zelanor::picture {

struct Picture {
    // At the size the view draws; null when the picture draws to nothing
    // (a sliver thinner than a pixel once shrunk).
    QImage pixels;
    QSize naturalSize;   // the picture's upright size in pixels
    bool isNull() const { return pixels.isNull(); }
};

struct LoadResult {
    Picture picture;
    QString error;  // the text shown to the user; empty when the load succeeded
    bool ok() const { return error.isEmpty(); }
};

// Where and how the picture will be drawn: the view's size in device pixels
// and its scaling. A load returns the pixels at exactly the size the view
// draws (DrawnRect's size), decoded at the smallest DCT scale that covers it;
// the enlarged picture loads again with the screen's available size. An
// empty view size asks for the full resolution, up to 32 megapixels.
struct DrawTarget {
    QSize viewSize;
    ViewFit fit;
    friend bool operator==(const DrawTarget&, const DrawTarget&) = default;
};

// The size a picture of `naturalSize` comes at for `target`: its drawn
// rectangle's size, or its own size for an empty view.
QSize DrawnSize(QSize naturalSize, const DrawTarget& target);

// The picture's pixels at exactly `deviceSize`: smoothly for proportional
// views, without smoothing for stretched ones, never enlarged beyond what the
// caller asked for.
QImage PixelsForDrawing(const Picture& picture, QSize deviceSize, Scaling scaling);

} // namespace zelanor::picture
