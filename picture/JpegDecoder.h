#pragma once

// Decoding JPEG data through libjpeg at the smallest DCT scale that still
// covers the size the picture will be drawn at. Every load is bounded: the
// picture's pixel count is checked before decoding starts, progressive scans
// are counted, and libjpeg's own memory and the decoded pixels are capped.
// Refusals come out through libjpeg's error path as a message number.

#include "picture/ExifOrientation.h"
#include "picture/PictureLoader.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>

#include <cstdio>

namespace zelanor::picture {

// Larger than any phone or camera photograph (a 200 MP one has about 2^27.6).
inline constexpr qint64 kMaxPicturePixels = qint64(1) << 28;
// The decoded pixels, whatever was asked for: 128 MB at four bytes a pixel.
inline constexpr qint64 kMaxDecodedPixels = qint64(1) << 25;
inline constexpr long kMaxDecoderMemory = 160L << 20;
inline constexpr int kMaxScans = 100;

// Message numbers of our own refusals, after libjpeg's own.
inline constexpr int kTooManyScansMessage = 1000;

// Where the JPEG data comes from: an open file or bytes in memory.
struct JpegInput {
    std::FILE* file = nullptr;
    QByteArrayView data;
};

struct JpegDecodeResult {
    QImage pixels;             // as stored, at the chosen DCT scale
    QSize wantedSize;          // what the drawing needs, as stored (not yet upright)
    QSize uprightSize;         // the picture's own size, upright
    ExifOrientation orientation = ExifOrientation::Upright;
    int messageCode = 0;       // libjpeg's message number when decoding failed
};

JpegDecodeResult DecodeJpegInput(const JpegInput& input, const DrawTarget& target);

// The DCT scale, in eighths, whose output from a `stored`-sized picture
// covers `wanted` in both directions, or the full size when none does; made
// smaller still when the output would exceed `maxPixels`.
int DctScaleEighths(QSize stored, QSize wanted, qint64 maxPixels);

} // namespace zelanor::picture
