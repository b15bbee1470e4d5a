// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Decoding JPEG data through libjpeg at the smallest DCT scale that still
// covers the size the picture will be drawn at. Every load is bounded: the
// picture's pixel count is checked before decoding starts, progressive scans
// are counted, and libjpeg's own memory and the decoded pixels are capped.
// Refusals come out through libjpeg's error path as a message number.

#include "picture/ExifOrientation.h"
#include "picture/JpegSource.h"
#include "picture/Picture.h"

#include <QSize>

#include <functional>

namespace zelanor::picture {

// How far one load may go.
struct DecodeLimits {
    qint64 maxPicturePixels;  // the picture's own, checked before decoding starts
    qint64 maxDecodedPixels;  // the decoded pixels, whatever size was asked for
    long maxDecoderMemory;    // libjpeg's own memory (a progressive picture's coefficients)
    int maxScans;
};

// Room for a 200 MP photograph and for a 48 MP progressive one, yet about
// 300 MB at the most. Genuine progressive files have a dozen scans or so.
inline constexpr DecodeLimits kDecodeLimits{
    .maxPicturePixels = qint64(1) << 28,
    .maxDecodedPixels = qint64(1) << 25,
    .maxDecoderMemory = 160L << 20,
    .maxScans = 64,
};

// Message numbers of our own refusals, after libjpeg's own.
inline constexpr int kTooManyScansMessage = 1000;
// A worker's decode stopped for the user-interface thread's; never shown,
// since the decode starts again.
inline constexpr int kGaveWayMessage = 1001;

// Decodes for drawing at `target` and turns the picture upright: the whole
// of a JPEG load, with the error text when it fails.
LoadResult DecodeJpegPicture(const JpegInput& input, const DrawTarget& target,
                             const DecodeLimits& limits = kDecodeLimits);

// What a JPEG's header says, read without decoding: the picture's size as
// stored and its EXIF orientation; `messageCode` is libjpeg's message number
// when the header could not be read or the picture exceeds the limits.
struct JpegHeader {
    QSize storedSize;
    ExifOrientation orientation = ExifOrientation::Upright;
    int messageCode = 0;
};
JpegHeader ReadJpegHeader(const JpegInput& input, const DecodeLimits& limits = kDecodeLimits);

// A photograph decoded to be kept rather than shown: what DecodeJpegPicture
// gives, except that data libjpeg only warns about (a truncated file, damaged
// entropy data) fails the decode, with the warning's message number, and
// every scan of a progressive file is read.
struct JpegPhoto {
    Picture picture;
    JpegHeader header;
    bool ok() const { return header.messageCode == 0; }
};
// Turns a row of `width` CMYK pixels as libjpeg gives them (C, M, Y and K
// bytes, each the ink's complement where `inverted`, as Adobe's programs
// store them) into the same row's BGRA pixels, in place; for a photograph
// whose colour profile says what its inks look like. Without one, CMYK is
// shown as the quiz shows it.
using CmykToBgra = std::function<void(unsigned char* row, int width, bool inverted)>;
JpegPhoto DecodeWholeJpeg(const JpegInput& input, const DrawTarget& target,
                          const DecodeLimits& limits = kDecodeLimits, const CmykToBgra& cmykToBgra = {});

// The DCT scale, in eighths, whose output from a `stored`-sized picture
// covers `wanted` in both directions, or the full size when none does; made
// smaller still when the output would exceed `maxPixels`.
int DctScaleEighths(QSize stored, QSize wanted, qint64 maxPixels);

} // namespace zelanor::picture
