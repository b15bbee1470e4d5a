// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/artwork/Artwork.h"

#include "tools/artwork/Falcon.h"
#include "tools/common/Greenery.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <limits>
#include <random>

namespace zelanor::artwork {
namespace {

// Paints the program's pictures in memory and returns each as a QImage. Background and
// CoverPortrait start from generated greenery and set the falcon on it by moving and scaling the
// painter, because PaintFalcon draws in its own fixed frame. PaintYellowField supplies the
// two-tone field shared by the background, the cover texture and the icon. WindowIcon and
// InstallerPanel paint nothing new: they reduce the results of Icon and CoverPortrait. Seeds are
// fixed numbers, so repeated calls repeat the same picture.
const QColor StrongYellow(250, 210, 24);
const QColor PaleYellow(255, 241, 160);

// The two yellows meet along the line from `lowerLeft` to `upperRight`.
void PaintYellowField(QPainter& p, const QPolygonF& area, QPointF lowerLeft, QPointF upperRight)
{
    p.save();
    QPainterPath clip;
    clip.addPolygon(area);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    const QRectF bounds = area.boundingRect().adjusted(-2, -2, 2, 2);
    p.fillRect(bounds, PaleYellow);
    QLinearGradient sheen(bounds.topLeft(), bounds.bottomRight());
    sheen.setColorAt(0.0, StrongYellow.lighter(106));
    sheen.setColorAt(1.0, StrongYellow.darker(104));
    // Extend the dividing line past the picture so the upper part is closed.
    const QPointF along = upperRight - lowerLeft;
    // Ten lengths each way put both ends far outside the picture. For the 181 x 269 texture the
    // line runs from (0, 199) to (181, 81), so far1 is about (-1810, 1383) and far2 about (1991,
    // -1103). The polygon then closes some 10000 units above the top, and the clip keeps only the
    // part inside the area.
    const QPointF far1 = lowerLeft - along * 10;
    const QPointF far2 = upperRight + along * 10;
    QPolygonF upper;
    upper << far1 << far2 << QPointF(far2.x(), bounds.top() - 1e4) << QPointF(far1.x(), bounds.top() - 1e4);
    p.setBrush(sheen);
    p.drawPolygon(upper);
    p.restore();
}

void AddGrain(QImage& image, std::uint32_t seed, int amount)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> grain(-amount, amount);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // One offset serves all three channels, so the grain changes brightness and hardly
            // touches the hue; the clamps keep the channels within 0 to 255.
            const int g = grain(rng);
            image.setPixelColor(x, y, QColor(std::clamp(c.red() + g, 0, 255), std::clamp(c.green() + g, 0, 255),
                                             std::clamp(c.blue() + g, 0, 255)));
        }
    }
}

void Vignette(QPainter& p, const QRectF& area, double strength)
{
    // The darkening starts at 0.55 of the radius. For the 1488 x 1984 cover the radius is 1488, so
    // the picture is untouched within about 818 pixels of the centre, while a corner, 1240 away,
    // gets roughly 63 per cent of the full strength.
    QRadialGradient fall(area.center(), std::max(area.width(), area.height()) * 0.75);
    fall.setColorAt(0.55, QColor(0, 0, 0, 0));
    fall.setColorAt(1.0, QColor(0, 0, 0, static_cast<int>(255 * strength)));
    p.fillRect(area, fall);
}

} // namespace

QImage Background()
{
    const QSize size(963, 584);
    QImage image = drawing::Greenery(size, 7, {});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    p.save();
    // The falcon's origin is its head, so this places the head at (165, 150). At scale 0.40 the
    // lowest tail points, near y 1058, land at about 573, just inside the height of 584.
    p.translate(165, 150);
    p.scale(0.40, 0.40);
    PaintFalcon(p, {.wholeBird = true, .fineFeathers = false, .seed = 3});
    p.restore();

    // The right half is the yellow field; its slanted edge casts a soft shadow on the leaves.
    const QPolygonF field({QPointF(520, 0), QPointF(963, 0), QPointF(963, 584), QPointF(440, 584)});
    p.save();
    // The same outline moved 14 pixels left leaves a narrow strip of shadow showing once the field
    // is painted over it, so the shadow has to come first.
    p.translate(-14, 0);
    QLinearGradient shadow(QPointF(480, 0), QPointF(520, 0));
    shadow.setColorAt(0.0, QColor(0, 0, 0, 0));
    shadow.setColorAt(1.0, QColor(0, 0, 0, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawPolygon(field);
    p.restore();
    PaintYellowField(p, field, QPointF(470, 584), QPointF(963, 170));
    p.setPen(QPen(QColor(150, 120, 0, 160), 2));
    p.drawLine(QPointF(520, 0), QPointF(440, 584));
    p.end();
    return image;
}

QImage CoverPortrait()
{
    const QSize size(1488, 1984);
    QImage image = drawing::Greenery(size, 11, {.shade = QColor(18, 40, 22), .leaf = QColor(80, 130, 58),
                                                .light = QColor(196, 220, 120), .lightAmount = 0.5});
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    p.translate(size.width() * 0.56, size.height() * 0.30);
    p.scale(3.0, 3.0);
    PaintFalcon(p, {.wholeBird = false, .fineFeathers = true, .seed = 5});
    p.restore();
    Vignette(p, QRectF(QPointF(0, 0), QSizeF(size)), 0.45);
    p.end();
    return image;
}

QImage CoverTexture()
{
    QImage image(181, 269, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    PaintYellowField(p, QPolygonF(QRectF(image.rect())), QPointF(0, 269 * 0.74), QPointF(181, 269 * 0.30));
    p.end();
    // The grain writes pixels directly, so the painter is ended first.
    AddGrain(image, 13, 5);
    return image.convertToFormat(QImage::Format_RGB888);
}

QImage Icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, s * 0.18, s * 0.18);
    p.setClipPath(rounded);
    PaintYellowField(p, QPolygonF(tile), tile.bottomLeft() - QPointF(0, s * 0.25), tile.topRight() + QPointF(0, s * 0.3));
    p.translate(s * 0.60, s * 0.44);
    // The falcon scales with the icon: at 32 pixels the factor is about 0.10, which makes a head
    // radius of 100 units about 10 pixels.
    p.scale(s / 310.0, s / 310.0);
    PaintFalcon(p, {.wholeBird = false, .fineFeathers = size >= 96, .seed = 9});
    p.end();
    return image;
}

QImage WindowIcon()
{
    // Sixteen colours, the first one transparent; each pixel takes the nearest.
    const std::array<QRgb, 16> palette = {
        qRgba(0, 0, 0, 0),     qRgb(250, 210, 24),  qRgb(255, 241, 160), qRgb(196, 160, 20),
        qRgb(31, 35, 42),      qRgb(72, 80, 92),    qRgb(112, 124, 140), qRgb(247, 242, 230),
        qRgb(214, 198, 170),   qRgb(90, 84, 78),    qRgb(242, 192, 40),  qRgb(132, 146, 160),
        qRgb(8, 6, 4),         qRgb(255, 255, 255), qRgb(60, 38, 24),    qRgb(150, 118, 60),
    };
    const QImage full = Icon(32).convertToFormat(QImage::Format_ARGB32);
    QImage indexed(full.size(), QImage::Format_Indexed8);
    indexed.setColorTable(QList<QRgb>(palette.begin(), palette.end()));
    for (int y = 0; y < full.height(); ++y) {
        for (int x = 0; x < full.width(); ++x) {
            const QRgb pixel = full.pixel(x, y);
            int best = 0;
            // Pixels less than half opaque keep index 0, the transparent entry; the search below
            // starts at 1 so that no opaque pixel can turn transparent.
            if (qAlpha(pixel) >= 128) {
                int bestDistance = std::numeric_limits<int>::max();
                for (int i = 1; i < static_cast<int>(palette.size()); ++i) {
                    const int dr = qRed(pixel) - qRed(palette[static_cast<std::size_t>(i)]);
                    const int dg = qGreen(pixel) - qGreen(palette[static_cast<std::size_t>(i)]);
                    const int db = qBlue(pixel) - qBlue(palette[static_cast<std::size_t>(i)]);
                    // Green differences weigh most and blue least. For the pixel (240, 200, 30),
                    // entry 1 scores 300 + 400 + 72 = 772 and entry 10 scores 12 + 256 + 200 =
                    // 468, so entry 10 wins. On a tie the lower index stays.
                    const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
            }
            indexed.setPixel(x, y, static_cast<uint>(best));
        }
    }
    return indexed;
}

QImage InstallerPanel()
{
    const QSize panel(164, 314);
    const QImage portrait = CoverPortrait();
    // The panel is narrower than the portrait: keep the falcon, which stands
    // right of the middle.
    const int width = portrait.height() * panel.width() / panel.height();
    // With integer division the width is 1984 * 164 / 314 = 1036, and left is the smaller of 452
    // and 892 - 518 = 374, so 374. The first value stops the crop from running past the right
    // edge. The crop already has the panel's proportions, so the scaling below does not visibly
    // distort it.
    const int left = std::min(portrait.width() - width, portrait.width() * 6 / 10 - width / 2);
    return portrait.copy(left, 0, width, portrait.height())
        .scaled(panel, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

} // namespace zelanor::artwork
