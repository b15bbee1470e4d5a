// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where libjpeg reads a picture's JPEG data from: an open file or bytes in
// memory, handed over as libjpeg's own sources do (data that ends too soon
// gets a warning and an end-of-image marker). It can also leave out, unread
// by libjpeg, the progressive scans whose coefficients the output never
// reads: drawn at an eighth, a photograph needs of each block its first
// coefficient only, and the scans of the others, most of a progressive
// file, are then passed over at the speed of a byte search instead of being
// decoded.

#include <QByteArrayView>

#include <bitset>
#include <cstdio>

struct jpeg_decompress_struct;

namespace zelanor::picture {

// Where the JPEG data comes from: an open file or bytes in memory.
struct JpegInput {
    std::FILE* file = nullptr;
    QByteArrayView data;
};

// Components of a frame, by their identifiers.
using ComponentIds = std::bitset<256>;

// Makes `cinfo` read `input` from its current position. The source lives in
// libjpeg's own memory and goes with the decompressor.
void ReadJpegFrom(jpeg_decompress_struct* cinfo, const JpegInput& input);

// From here on, the scans of these components' later coefficients, all but
// the first of each block, never reach `cinfo`'s decoder. Only all of a
// component's such scans can go: a refining scan is read bit by bit along
// what the scans before it found.
void LeaveOutLaterScansOf(jpeg_decompress_struct* cinfo, const ComponentIds& components);

// How many scans were left out so far.
int LeftOutScans(const jpeg_decompress_struct* cinfo);

} // namespace zelanor::picture
