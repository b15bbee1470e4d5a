// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/common/Blur.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zelanor::drawing {
namespace {

// One box pass along a line of `count` pixels spaced `stride` apart.
void BoxLine(std::uint32_t* first, int count, int stride, int radius, std::vector<std::uint32_t>& line)
{
    // The results overwrite the source pixels, so the window has to read from this copy; otherwise
    // it would average pixels that are already blurred.
    line.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        line[static_cast<std::size_t>(i)] = first[static_cast<std::ptrdiff_t>(i) * stride];
    }
    const int window = 2 * radius + 1;
    std::array<int, 4> sum{};
    auto channel = [](std::uint32_t pixel, int c) { return static_cast<int>((pixel >> (8 * c)) & 0xFFu); };
    // Positions beyond either end repeat the edge pixel, so borders do not darken. This needs at
    // least one pixel in the line.
    auto at = [&](int i) { return line[static_cast<std::size_t>(std::clamp(i, 0, count - 1))]; };
    for (int i = -radius; i <= radius; ++i) {
        for (int c = 0; c < 4; ++c) {
            sum[static_cast<std::size_t>(c)] += channel(at(i), c);
        }
    }
    for (int i = 0; i < count; ++i) {
        std::uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            // A sum is at most 255 * window, so the quotient fits in its byte and cannot spill
            // into the next channel.
            out |= static_cast<std::uint32_t>(sum[static_cast<std::size_t>(c)] / window) << (8 * c);
        }
        first[static_cast<std::ptrdiff_t>(i) * stride] = out;
        for (int c = 0; c < 4; ++c) {
            // Slides the window one pixel instead of summing it again, so the cost per pixel does
            // not grow with the radius. With radius 2 at pixel 5 it holds 3 to 7; 8 enters and 3
            // leaves.
            sum[static_cast<std::size_t>(c)] += channel(at(i + radius + 1), c) - channel(at(i - radius), c);
        }
    }
}

} // namespace

QImage Blurred(const QImage& image, int radius)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (radius < 1 || result.isNull()) {
        return result;
    }
    // Three passes of a box a third as wide give about the requested spread.
    const int box = std::max(1, radius / 2);
    std::vector<std::uint32_t> line;
    const int width = result.width();
    const int height = result.height();
    // Counted in pixels from the real row length, which may include padding beyond the width.
    const int stride = static_cast<int>(result.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(result.bits());
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) {
            BoxLine(pixels + static_cast<std::ptrdiff_t>(y) * stride, width, 1, box, line);
        }
        for (int x = 0; x < width; ++x) {
            BoxLine(pixels + x, height, stride, box, line);
        }
    }
    return result;
}

} // namespace zelanor::drawing
