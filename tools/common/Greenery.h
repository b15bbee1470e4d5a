// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <cstdint>

namespace zelanor::drawing {

// Colours of an out-of-focus background of foliage.
struct GreeneryStyle {
    QColor shade{22, 48, 24};     // the darkest depth between leaves
    QColor leaf{74, 122, 52};     // the bulk of the foliage
    QColor light{178, 206, 104};  // sunlit leaves and highlights
    double lightAmount = 0.35;    // share of sunlit patches, 0 to 1
};

// Foliage far behind the focal plane: soft patches of green with a few round
// highlights, as a long lens renders a hedge. The same seed gives the same picture.
QImage Greenery(QSize size, std::uint32_t seed, const GreeneryStyle& style = {});

} // namespace zelanor::drawing
