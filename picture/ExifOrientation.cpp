// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/ExifOrientation.h"

#include <QTransform>

#include <algorithm>
#include <cstring>

#include <libexif/exif-data.h>

namespace zelanor::picture {

// Reads the orientation tag from EXIF data through libexif and turns decoded images upright by it.
// A missing or malformed tag, or a value outside 1 to 8, counts as Upright. UprightSize and
// ApplyOrientation both ask SwapsAxes, so the size computed beforehand matches the image produced.
ExifOrientation ReadExifOrientation(const unsigned char* data, std::size_t size)
{
    ExifData* exif = exif_data_new();
    if (!exif)
        return ExifOrientation::Upright;
    // Only the orientation is read; the data need not be brought into line.
    exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_load_data(exif, data, static_cast<unsigned int>(size));

    int value = 1;
    if (ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
        entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->size >= 2)
        value = exif_get_short(entry->data, exif_data_get_byte_order(exif));
    exif_data_unref(exif);

    if (value < 1 || value > 8)
        return ExifOrientation::Upright;
    return static_cast<ExifOrientation>(value);
}

bool SwapsAxes(ExifOrientation orientation)
{
    // Relies on the order of the enumerators: Transposed and those after it are the ones that
    // exchange width and height.
    return orientation >= ExifOrientation::Transposed;
}

QSize UprightSize(QSize stored, ExifOrientation orientation)
{
    return SwapsAxes(orientation) ? stored.transposed() : stored;
}

QImage ApplyOrientation(QImage image, ExifOrientation orientation)
{
    // Each orientation is a mirror or flip followed, for the last four, by a
    // quarter turn clockwise; 8 is a plain three-quarter turn.
    bool mirror = false;
    bool flip = false;
    switch (orientation) {
    case ExifOrientation::Upright: return image;
    case ExifOrientation::Mirrored: mirror = true; break;
    case ExifOrientation::Rotated180: mirror = flip = true; break;
    case ExifOrientation::Flipped: flip = true; break;
    // The flip takes pixel (x, y) of an image of height h to (x, h-1-y), and the quarter turn then
    // takes it to (y, x).
    case ExifOrientation::Transposed: flip = true; break;
    case ExifOrientation::Rotated90: break;
    case ExifOrientation::Transversed: mirror = true; break;
    // Returns here because SwapsAxes is true for this value too, and the further quarter turn
    // below would undo the rotation.
    case ExifOrientation::Rotated270: return image.transformed(QTransform().rotate(270));
    }
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    // The turn must follow the mirroring: the other way round, Transposed and Transversed would
    // change places.
    if (SwapsAxes(orientation))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

void PlaceRowsUpright(QImage& upright, ExifOrientation orientation, int storedWidth, const uchar* rows,
                      qsizetype bytesPerRow, int first, int count)
{
    const auto row = [&](int i) { return reinterpret_cast<const quint32*>(rows + i * bytesPerRow); };
    const int storedHeight = SwapsAxes(orientation) ? upright.width() : upright.height();
    // Row y of the picture as stored becomes the upright row or column
    // `reverseY ? height - 1 - y : y`, and its pixel x the column or row
    // `reverseX ? width - 1 - x : x`.
    const bool reverseX = orientation == ExifOrientation::Mirrored || orientation == ExifOrientation::Rotated180
                          || orientation == ExifOrientation::Transversed || orientation == ExifOrientation::Rotated270;
    const bool reverseY = orientation == ExifOrientation::Rotated180 || orientation == ExifOrientation::Flipped
                          || orientation == ExifOrientation::Rotated90 || orientation == ExifOrientation::Transversed;
    const auto uprightY = [&](int i) { return reverseY ? storedHeight - 1 - (first + i) : first + i; };
    if (!SwapsAxes(orientation)) {
        for (int i = 0; i < count; ++i) {
            auto* to = reinterpret_cast<quint32*>(upright.scanLine(uprightY(i)));
            if (reverseX)
                std::reverse_copy(row(i), row(i) + storedWidth, to);
            else
                std::memcpy(to, row(i), std::size_t(storedWidth) * 4);
        }
        return;
    }
    // A stored row becomes a column: each upright row takes one pixel of
    // every row given, side by side.
    const int step = reverseY ? -1 : 1;
    for (int x = 0; x < storedWidth; ++x) {
        auto* to = reinterpret_cast<quint32*>(upright.scanLine(reverseX ? storedWidth - 1 - x : x)) + uprightY(0);
        for (int i = 0; i < count; ++i, to += step)
            *to = row(i)[x];
    }
}

} // namespace zelanor::picture
