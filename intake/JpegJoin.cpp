// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/JpegJoin.h"

namespace zelanor::photos {

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfFrame = 0xC0;  // baseline
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kFirstRestart = 0xD0;
constexpr int kRestartNumbers = 8;

unsigned char At(const QByteArray& bytes, qsizetype i)
{
    return static_cast<unsigned char>(bytes[i]);
}

// Where the segment of `marker` starts among the header's segments, or -1.
qsizetype SegmentOf(const QByteArray& file, unsigned char marker)
{
    qsizetype at = 2;  // after SOI
    while (at + 4 <= file.size() && At(file, at) == kMarker) {
        if (At(file, at + 1) == marker)
            return at;
        if (At(file, at + 1) == kStartOfScan)
            return -1;
        at += 2 + (qsizetype(At(file, at + 2)) << 8 | At(file, at + 3));
    }
    return -1;
}

// Where the entropy-coded data after the one scan's header starts, or -1.
qsizetype EntropyStart(const QByteArray& file)
{
    const qsizetype scan = SegmentOf(file, kStartOfScan);
    if (scan < 0)
        return -1;
    return scan + 2 + (qsizetype(At(file, scan + 2)) << 8 | At(file, scan + 3));
}

bool EndsWithEndOfImage(const QByteArray& file)
{
    return file.size() >= 4 && At(file, file.size() - 2) == kMarker && At(file, file.size() - 1) == 0xD9;
}

} // namespace

QByteArray JoinedAtRestart(QByteArray upper, int upperBlockRows, const QByteArray& lower, int height)
{
    const qsizetype frame = SegmentOf(upper, kStartOfFrame);
    const qsizetype lowerData = EntropyStart(lower);
    if (frame < 0 || frame + 9 > upper.size() || lowerData < 0 || lowerData > lower.size() - 2
        || !EndsWithEndOfImage(upper) || !EndsWithEndOfImage(lower) || upperBlockRows < 1 || height > 0xFFFF)
        return {};
    // The frame's height: after its length and sample precision.
    upper[frame + 5] = static_cast<char>(height >> 8);
    upper[frame + 6] = static_cast<char>(height & 0xFF);
    upper.chop(2);  // its end of image
    upper.reserve(upper.size() + 2 + (lower.size() - lowerData));
    // The upper band's last row of blocks ended without a marker after it.
    upper.append(static_cast<char>(kMarker));
    upper.append(static_cast<char>(kFirstRestart + (upperBlockRows - 1) % kRestartNumbers));
    // Entropy-coded data holds 0xFF only stuffed (0xFF 0x00) or before a marker.
    const qsizetype start = upper.size();
    upper.append(QByteArrayView(lower).sliced(lowerData));
    for (qsizetype i = start; i + 1 < upper.size() - 2; ++i) {
        const unsigned char next = At(upper, i + 1);
        if (At(upper, i) != kMarker || next < kFirstRestart || next >= kFirstRestart + kRestartNumbers)
            continue;
        upper[i + 1] = static_cast<char>(kFirstRestart + (next - kFirstRestart + upperBlockRows) % kRestartNumbers);
        ++i;
    }
    return upper;
}

} // namespace zelanor::photos
