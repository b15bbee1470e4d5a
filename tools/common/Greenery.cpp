// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/common/Greenery.h"

#include "tools/common/Blur.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <random>

namespace zelanor::drawing {

// Paints foliage on a canvas a quarter of the final width and height, blurs it with Blurred and
// enlarges the result. A gradient goes down first, then leaf masses from back to front, then
// bright discs on top. All random values come from one seeded generator in sequence, so adding,
// removing or moving a draw changes everything painted after it.
QImage Greenery(QSize size, std::uint32_t seed, const GreeneryStyle& style)
{
    // Painted small and blurred, then enlarged smoothly: the enlargement adds
    // softness for free and keeps large pictures quick to make.
    constexpr int Reduction = 4;
    // Rounds up, so a width of 1001 gives 251 and even a one-pixel picture has a canvas.
    const QSize small((size.width() + Reduction - 1) / Reduction, (size.height() + Reduction - 1) / Reduction);
    QImage canvas(small, QImage::Format_ARGB32_Premultiplied);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);

    QPainter p(&canvas);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient depth(0, 0, small.width() * 0.3, small.height());
    depth.setColorAt(0.0, style.leaf.darker(130));
    depth.setColorAt(1.0, style.shade);
    // A new QImage holds undefined pixels, so this fill must come before the translucent shapes.
    p.fillRect(canvas.rect(), depth);

    const double w = small.width();
    const double h = small.height();
    const double scale = std::max(w, h);
    auto mix = [](const QColor& a, const QColor& b, double t) {
        return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                                static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                                static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
    };
    p.setPen(Qt::NoPen);
    // Layers of leaf masses, larger and darker behind, smaller and lighter in front.
    const int masses = static_cast<int>(60 + w * h / 900.0);
    for (int i = 0; i < masses; ++i) {
        const double layer = static_cast<double>(i) / masses;
        // The base radius falls from 12% of the longer side at the back towards 4% in front, then
        // varies by a factor of 0.5 to 1.5.
        const double radius = scale * (0.12 - 0.08 * layer) * (0.5 + unit(rng));
        const QPointF centre(unit(rng) * w, unit(rng) * h);
        QColor colour = mix(style.shade, style.leaf, 0.3 + 0.7 * layer * unit(rng));
        // The chance of a sunlit mass grows from 0 at the back to nearly lightAmount in front.
        if (unit(rng) < style.lightAmount * layer) {
            colour = mix(style.leaf, style.light, 0.4 + 0.6 * unit(rng));
        }
        colour.setAlphaF(static_cast<float>(0.45 + 0.4 * unit(rng)));
        p.save();
        p.translate(centre);
        p.rotate(unit(rng) * 180.0);
        p.setBrush(colour);
        p.drawEllipse(QPointF(0, 0), radius, radius * (0.45 + 0.4 * unit(rng)));
        p.restore();
    }
    // Out-of-focus highlights: soft discs where the sun catches a leaf.
    const int highlights = static_cast<int>(6 + 40 * style.lightAmount);
    for (int i = 0; i < highlights; ++i) {
        const QPointF centre(unit(rng) * w, unit(rng) * h);
        const double radius = scale * (0.01 + 0.025 * unit(rng));
        QRadialGradient glow(centre, radius);
        QColor core = style.light.lighter(115);
        core.setAlphaF(static_cast<float>(0.35 + 0.4 * unit(rng)));
        QColor rim = core;
        rim.setAlphaF(0.0F);
        glow.setColorAt(0.0, core);
        glow.setColorAt(0.7, core);
        glow.setColorAt(1.0, rim);
        p.setBrush(glow);
        p.drawEllipse(centre, radius, radius);
    }
    p.end();

    const QImage soft = Blurred(canvas, std::max(2, static_cast<int>(scale / 40)));
    // The aspect ratio is ignored because rounding the canvas up may have changed it slightly; the
    // result must have exactly the requested size.
    return soft.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace zelanor::drawing
