// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How much work decoding a picture file for the quiz's views will be, told
// from its size and its first markers without decoding it. A photograph's
// decode is mostly the reading of its compressed data. A progressive one
// drawn larger than an eighth reads it in many passes into a buffer of every
// coefficient, which takes some four times as long for as many bytes (12 MP
// from a camera for a full screen: about 180 ms for 4 MB progressive, 50 ms
// for 4.4 MB baseline); drawn at an eighth it reads little more than its
// first scans and takes about as long as a baseline one.

#include "picture/Picture.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace zelanor::picture {

// For drawing at `target`, in bytes of baseline JPEG data decoded in the same
// time; 0 for a file that does not open.
std::int64_t EstimatedDecodeWork(const QString& path, const DrawTarget& target);

// True when the longest of the decodes' works outlasts the others shared
// among the other workers: the longest alone then sets when they all end.
bool OneDecodeOutlastsTheRest(const std::vector<std::int64_t>& works, int workers);

// A JPEG stream's frame, found before its first scan; nothing found where
// the stream is no JPEG or ends before it. Reads from the stream's current
// position. Only the markers' lengths and the frame's size are read: it runs
// on the question switch, where reading the whole header through libjpeg
// added milliseconds a photograph.
struct JpegFrame {
    bool found = false;
    bool progressive = false;
    QSize size;
};
JpegFrame ReadJpegFrame(std::FILE* stream);

} // namespace zelanor::picture
