// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How much work decoding a picture file for the quiz's views will be, told
// from its size and its first markers without decoding it. Drawn small, a
// photograph's decode is mostly the reading of its compressed data; a
// progressive one reads it in many passes into a buffer of every coefficient,
// which takes some four times as long for as many bytes (12 MP from a camera:
// about 170 ms for 4 MB progressive, 45 ms for 4.4 MB baseline).

#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace zelanor::picture {

// In bytes of baseline JPEG data decoded in the same time; 0 for a file that
// does not open.
std::int64_t EstimatedDecodeWork(const QString& path);

// True when the longest of the decodes' works outlasts the others shared
// among the other workers: the longest alone then sets when they all end.
bool OneDecodeOutlastsTheRest(const std::vector<std::int64_t>& works, int workers);

// True when the JPEG stream's frame, found before its first scan, is
// progressive. Reads from the stream's current position. Only the markers'
// lengths are read: it runs on the question switch, where reading the whole
// header through libjpeg added milliseconds a photograph.
bool IsProgressiveJpeg(std::FILE* stream);

} // namespace zelanor::picture
