// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The orientation a camera records in a photograph's EXIF data (values 1 to 8
// of the orientation tag), and turning pixels upright by it.

#include <QImage>
#include <QSize>

#include <cstddef>

namespace zelanor::picture {

enum class ExifOrientation {
    Upright = 1,
    Mirrored = 2,
    Rotated180 = 3,
    Flipped = 4,
    Transposed = 5,
    Rotated90 = 6,   // turned 90 degrees clockwise to stand upright
    Transversed = 7,
    Rotated270 = 8,
};

// Reads the orientation from an APP1 segment's contents ("Exif\0\0" and the
// TIFF data); anything missing or out of range counts as upright.
ExifOrientation ReadExifOrientation(const unsigned char* data, std::size_t size);

bool SwapsAxes(ExifOrientation orientation);
QSize UprightSize(QSize stored, ExifOrientation orientation);
QImage ApplyOrientation(QImage image, ExifOrientation orientation);

// Puts `count` rows of a picture as stored, the first of them its row
// `first`, where they stand once the picture is turned upright in `upright`
// (32-bit pixels, of the upright size of a picture `storedWidth` wide). A
// decoder turns its picture a few rows at a time this way, while they are
// still in the processor's cache, and needs no second picture to turn it.
void PlaceRowsUpright(QImage& upright, ExifOrientation orientation, int storedWidth, const uchar* rows,
                      qsizetype bytesPerRow, int first, int count);

} // namespace zelanor::picture
