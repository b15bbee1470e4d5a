// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Encoding a photograph for its place through libjpeg: a plain JFIF file
// with no EXIF data, so no viewer turns it a second time.

#include <QByteArray>
#include <QImage>

namespace zelanor::photos {

inline constexpr int kPlaceJpegQuality = 90;

// The JPEG file of `image` (any format; converted to 32-bit RGB where it is
// not); empty when libjpeg failed (out of memory).
QByteArray EncodeJpeg(const QImage& image, int quality = kPlaceJpegQuality);

} // namespace zelanor::photos
