// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

namespace zelanor::drawing {

// Three box-blur passes in each direction, close to a Gaussian of about
// `radius` pixels. Returns an ARGB32 premultiplied copy.
QImage Blurred(const QImage& image, int radius);

} // namespace zelanor::drawing
