// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Encoding a photograph for its place through libjpeg: a plain JFIF file
// with no EXIF data, so no viewer turns it a second time.

#include <QByteArray>
#include <QImage>

#include <functional>

namespace zelanor::photos {

inline constexpr int kPlaceJpegQuality = 90;

// Returns once the image's first `rows` rows may be read.
using WaitForRows = std::function<void(int rows)>;

// The JPEG file of `image` (any format; converted to 32-bit RGB where it is
// not); empty when libjpeg failed (out of memory). Where the image's rows
// are still being made ready, each is encoded once `waitForRows` says it is.
QByteArray EncodeJpeg(const QImage& image, int quality = kPlaceJpegQuality, const WaitForRows& waitForRows = {});

} // namespace zelanor::photos
