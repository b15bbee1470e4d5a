// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/DecodeWork.h"

#include "picture/JpegDecoder.h"
#include "picture/PictureFile.h"

#include <algorithm>
#include <numeric>

namespace zelanor::picture {

namespace {

// Estimates how long a picture takes to decode, so that decodes can be ordered and shared out.
// EstimatedDecodeWork starts from the file's size and multiplies it by this factor when
// ReadJpegFrame reports a progressive frame that will not be drawn at an eighth. A file without a
// recognised frame counts as its plain size.
constexpr std::int64_t kProgressiveFactor = 4;
// The frame comes after the application segments (EXIF, ICC profiles), a
// handful in any camera's file.
constexpr int kMostSegments = 64;

} // namespace

JpegFrame ReadJpegFrame(std::FILE* stream)
{
    if (std::fgetc(stream) != 0xFF || std::fgetc(stream) != 0xD8)
        return {};
    for (int segment = 0; segment < kMostSegments; ++segment) {
        int marker = std::fgetc(stream);
        if (marker != 0xFF)
            return {};
        while (marker == 0xFF)  // fill bytes
            marker = std::fgetc(stream);
        bool progressive = false;
        switch (marker) {
        case 0xC2: case 0xC6: case 0xCA: case 0xCE:
            progressive = true;
            [[fallthrough]];
        // C4, C8 and CC lie in the same range but do not start a frame, so they are skipped like
        // other segments.
        case 0xC0: case 0xC1: case 0xC3: case 0xC5: case 0xC7:
        case 0xC9: case 0xCB: case 0xCD: case 0xCF: {
            unsigned char header[7];  // length, precision, height, width
            if (std::fread(header, 1, sizeof header, stream) != sizeof header)
                return {};
            return {true, progressive, QSize((header[5] << 8) | header[6], (header[3] << 8) | header[4])};
        }
        case 0xD9: case 0xDA: case EOF:
            return {};
        default:
            break;
        }
        const int high = std::fgetc(stream);
        const int low = std::fgetc(stream);
        if (high == EOF || low == EOF)
            return {};
        const long length = (long(high) << 8) | low;
        // The length includes its own two bytes, already read: 16 means skipping 14. A value below
        // 2 would move the stream backwards.
        if (length < 2 || std::fseek(stream, length - 2, SEEK_CUR) != 0)
            return {};
    }
    return {};
}

bool OneDecodeOutlastsTheRest(const std::vector<std::int64_t>& works, int workers)
{
    // This also keeps an empty list from reaching max_element, whose result is dereferenced.
    if (workers < 2 || works.size() < 2)
        return false;
    const std::int64_t longest = *std::max_element(works.begin(), works.end());
    const std::int64_t all = std::accumulate(works.begin(), works.end(), std::int64_t(0));
    // Compares the longest with an even share of the rest, multiplied out to avoid rounding. With
    // 3 workers, works of 100, 60 and 60 give 200 >= 120, true; 50, 40, 40 and 40 give 100 >= 120,
    // false.
    return longest * (workers - 1) >= all - longest;
}

std::int64_t EstimatedDecodeWork(const QString& path, const DrawTarget& target)
{
    const OpenedFile file = OpenRegularFile(path);
    if (!file.stream)
        return 0;
    const std::int64_t bytes = file.identity.size;
    const JpegFrame frame = ReadJpegFrame(file.stream.get());
    if (!frame.progressive)
        return bytes;
    // The EXIF orientation is not read: turned, a picture is drawn at an
    // eighth all the same but in a few borderline sizes.
    const bool atAnEighth = !frame.size.isEmpty()
        && DctScaleEighths(frame.size, DrawnSize(frame.size, target), kDecodeLimits.maxDecodedPixels) == 1;
    return atAnEighth ? bytes : bytes * kProgressiveFactor;
}

} // namespace zelanor::picture
