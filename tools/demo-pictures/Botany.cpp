// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/demo-pictures/Botany.h"

#include <QLinearGradient>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zelanor::demo {
namespace {

// Draws parts of pea-family plants with QPainter: stems, leaves, flowers, flower heads and pods.
// Larger parts are assembled from smaller ones: compound leaves set Leaflet on a Stem, while
// racemes, umbels and woolly heads place PeaFlower at points found with Towards. Angles are in
// degrees, with 0 to the right and positive ones turning clockwise on screen. What is painted
// later covers what came before, so the order of calls is the stacking order. Random variation
// comes from the caller's generator, and each draw shifts the values that later parts receive.
constexpr double Radians = std::numbers::pi / 180.0;
const QColor CalyxGreen(96, 140, 64);

// Linear mix of all four channels: t = 0 gives a, t = 1 gives b. Callers keep t within 0 to 1,
// since values outside could push a channel out of range.
QColor Blend(const QColor& a, const QColor& b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

// Half the blade's width at `t` (0 at the base, 1 at the tip), as a share of its full width.
double Profile(LeafletShape shape, double t)
{
    // The exponent k is chosen so that peak to the power k is 0.5, where the sine reaches 1. A
    // peak of 0.5 gives k = 1 and a symmetrical blade; 0.68 gives about 1.8 and moves the widest
    // part towards the tip.
    auto peaked = [t](double peak, double sharpness) {
        const double k = std::log(0.5) / std::log(peak);
        // A smaller sharpness fills out the flanks: where the sine is 0.5, a power of 0.3 gives
        // 0.81 but 0.9 gives 0.54. Keep t within 0 to 1; beyond 1 the sine turns negative and its
        // fractional power is not a number.
        return std::pow(std::sin(std::numbers::pi * std::pow(t, k)), sharpness);
    };
    switch (shape) {
    case LeafletShape::Oval: return peaked(0.5, 0.8);
    case LeafletShape::Obovate: return peaked(0.68, 0.7);
    case LeafletShape::Lanceolate: return peaked(0.35, 0.9);
    case LeafletShape::Linear: return peaked(0.45, 0.3);
    case LeafletShape::Round: return peaked(0.5, 0.55);
    }
    return 0.0;
}

} // namespace

double Uniform(Random& rng, double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(rng);
}

// The y axis points down, so -90 leads upwards: 10 units from (0, 0) end at (0, -10). A negative
// distance steps backwards, which WoollyHead uses.
QPointF Towards(QPointF from, double angle, double distance)
{
    return from + QPointF(std::cos(angle * Radians), std::sin(angle * Radians)) * distance;
}

// Two strokes make the stem look round: a dark one at full width, then a light one about a third
// as wide, shifted up and left. At width 10 the light stroke is 3.5 wide and stays inside the dark
// one. The pen and the empty brush remain set on the painter afterwards.
void Stem(QPainter& p, const QPainterPath& path, double width, const QColor& colour)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(colour.darker(135), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(QPen(colour.lighter(125), width * 0.35, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path.translated(-width * 0.15, -width * 0.1));
}

void Leaflet(QPainter& p, QPointF base, double angle, double length, const LeafletStyle& style)
{
    constexpr int Samples = 40;
    const double halfWidth = length * style.widthRatio / 2;
    std::vector<QPointF> left;
    std::vector<QPointF> right;
    for (int i = 0; i <= Samples; ++i) {
        const double t = static_cast<double>(i) / Samples;
        double h = halfWidth * Profile(style.shape, t);
        // Pulling in each odd sample by a tenth makes the teeth. They start at sample 15 of 40,
        // leaving the part near the base smooth.
        if (style.toothed && t > 0.35 && i % 2 == 1) {
            h *= 0.9;
        }
        left.emplace_back(t * length, -h);
        right.emplace_back(t * length, h);
    }
    QPolygonF outline;
    for (const QPointF& point : left) {
        outline << point;
    }
    // The second edge runs back from tip to base, so the outline goes once around the blade. In
    // forward order it would cross itself.
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        outline << *it;
    }

    p.save();
    p.translate(base);
    // From here the base is the origin and the blade lies along the x axis, so the gradient and
    // veins turn with the leaflet.
    p.rotate(angle);
    QLinearGradient shade(0, -halfWidth, 0, halfWidth);
    shade.setColorAt(0.0, style.colour.lighter(style.hairy ? 135 : 118));
    shade.setColorAt(1.0, style.colour.darker(118));
    // The minimum keeps the outline visible on small leaflets; the proportional width takes over
    // at a length of about 67.
    p.setPen(QPen(style.colour.darker(160), std::max(0.8, length * 0.012)));
    p.setBrush(shade);
    p.drawPolygon(outline);

    if (style.watermark) {
        // The pale crescent of red and white clover.
        QPainterPath mark;
        // A wide V with its point towards the base, at 36% of the length, and its arms ending at
        // 58%.
        mark.moveTo(length * 0.58, -halfWidth * 0.6);
        mark.lineTo(length * 0.36, 0);
        mark.lineTo(length * 0.58, halfWidth * 0.6);
        p.setPen(QPen(QColor(220, 232, 200, 150), halfWidth * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
    }
    // Midrib and side veins.
    p.setPen(QPen(style.colour.lighter(140), std::max(0.6, length * 0.012)));
    p.drawLine(QPointF(0, 0), QPointF(length * 0.94, 0));
    p.setPen(QPen(style.colour.lighter(125), std::max(0.4, length * 0.006)));
    // Each vein ends a tenth of the length further on, at 85% of the half width there, so it stops
    // short of the edge. The limit on t also keeps t + 0.1 inside the range Profile accepts.
    for (double t = 0.2; t < 0.85; t += 0.13) {
        const double h = halfWidth * Profile(style.shape, t + 0.1) * 0.85;
        p.drawLine(QPointF(length * t, 0), QPointF(length * (t + 0.1), -h));
        p.drawLine(QPointF(length * t, 0), QPointF(length * (t + 0.1), h));
    }
    p.restore();
}

// Three leaflets at the end of a stalk, the middle one painted last so that it overlaps its
// neighbours. At size 100 the stalk is 55 long and the middle leaflet 52, so the leaf reaches 107,
// or 117 when the middle leaflet has its own stalk of 10.
void Trifoliate(QPainter& p, QPointF at, double angle, double size, const LeafletStyle& style, bool middleStalked,
                bool basalPair)
{
    const QPointF end = Towards(at, angle, size * 0.55);
    QPainterPath stalk;
    stalk.moveTo(at);
    stalk.lineTo(end);
    Stem(p, stalk, size * 0.035, style.colour);
    // This smaller pair sits at the foot of the stalk and is painted before the upper three, which
    // may overlap it.
    if (basalPair) {
        Leaflet(p, at, angle - 70, size * 0.32, style);
        Leaflet(p, at, angle + 70, size * 0.32, style);
    }
    const double spread = middleStalked ? 62 : 52;
    Leaflet(p, end, angle - spread, size * 0.48, style);
    Leaflet(p, end, angle + spread, size * 0.48, style);
    QPointF middle = end;
    if (middleStalked) {
        middle = Towards(end, angle, size * 0.1);
        QPainterPath petiolule;
        petiolule.moveTo(end);
        petiolule.lineTo(middle);
        Stem(p, petiolule, size * 0.025, style.colour);
    }
    Leaflet(p, middle, angle, size * 0.52, style);
}

void Pinnate(QPainter& p, QPointF at, double angle, double length, int pairs, const LeafletStyle& style,
             LeafEnd end, double terminalScale)
{
    const double bend = 6.0;
    QPainterPath rachis;
    rachis.moveTo(at);
    const QPointF tip = Towards(at, angle + bend, length);
    // The control point lies straight ahead while the tip is turned by 6 degrees, which gives the
    // stalk a slight curve.
    rachis.quadTo(Towards(at, angle, length * 0.5), tip);
    Stem(p, rachis, length * 0.014, style.colour);
    // Leaflets shrink as pairs are added: a leaf 100 long with 4 pairs gets 100 / 5 * 1.9 = 38.
    const double leafletLength = length / (pairs + 1) * 1.9;
    for (int i = 0; i < pairs; ++i) {
        // Spreads the pairs from 12% to 92% of the stalk: four pairs sit at about 0.12, 0.39, 0.65
        // and 0.92. A single pair stays at 0.12, and max keeps its divisor from being zero.
        const double t = 0.12 + 0.8 * i / std::max(1, pairs - 1) * (pairs > 1 ? 1.0 : 0.0);
        const QPointF node = rachis.pointAtPercent(t);
        const double local = rachis.angleAtPercent(t);
        // QPainterPath angles run counter-clockwise; ours run with the y axis.
        const double direction = -local;
        // Leaflets get smaller towards the tip: 97% of the computed length at the first pair, 77%
        // at 0.92.
        const double size = leafletLength * (1.0 - 0.25 * t);
        Leaflet(p, node, direction - 55, size, style);
        Leaflet(p, node, direction + 55, size, style);
    }
    const double tipDirection = -rachis.angleAtPercent(1.0);
    switch (end) {
    case LeafEnd::Leaflet:
        Leaflet(p, tip, tipDirection, leafletLength * terminalScale, style);
        break;
    case LeafEnd::Tendril: {
        // A branched tendril curling at its ends.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(style.colour.darker(115), length * 0.01, Qt::SolidLine, Qt::RoundCap));
        // Three branches leave the tip at -35, 0 and 35 degrees. In each, a and b are control
        // points and c is the end; the turns of 90 and then 200 degrees bend the branch back on
        // itself.
        for (int branch = -1; branch <= 1; ++branch) {
            QPainterPath tendril;
            tendril.moveTo(tip);
            const QPointF a = Towards(tip, tipDirection + branch * 35, length * 0.18);
            const QPointF b = Towards(a, tipDirection + branch * 35 + 90, length * 0.06);
            const QPointF c = Towards(b, tipDirection + branch * 35 + 200, length * 0.05);
            tendril.cubicTo(a, b, c);
            p.drawPath(tendril);
        }
        break;
    }
    case LeafEnd::Point:
        break;
    }
}

void PairWithTendril(QPainter& p, QPointF at, double angle, double size, const LeafletStyle& style)
{
    // Arrow-shaped stipules hugging the stem.
    p.setPen(QPen(style.colour.darker(150), size * 0.006));
    p.setBrush(style.colour.lighter(108));
    // The factor -1 or 1 mirrors the shape across the stem direction. The second curve ends behind
    // the node, at nearly 180 degrees, which forms the barb of the arrow.
    for (const int side : {-1, 1}) {
        QPainterPath stipule;
        stipule.moveTo(at);
        stipule.quadTo(Towards(at, angle + side * 60, size * 0.14), Towards(at, angle + side * 25, size * 0.22));
        stipule.quadTo(Towards(at, angle + side * 15, size * 0.08), Towards(at, angle + 180 - side * 20, size * 0.08));
        stipule.closeSubpath();
        p.drawPath(stipule);
    }
    const QPointF end = Towards(at, angle, size * 0.25);
    QPainterPath stalk;
    stalk.moveTo(at);
    stalk.lineTo(end);
    Stem(p, stalk, size * 0.02, style.colour);
    Leaflet(p, end, angle - 32, size * 0.62, style);
    Leaflet(p, end, angle + 32, size * 0.62, style);
    QPainterPath tendril;
    tendril.moveTo(end);
    // The tendril leaves the stalk straight ahead, and its end lies close to the far control
    // point, so the curl stays small beside the reach.
    const QPointF a = Towards(end, angle, size * 0.35);
    tendril.cubicTo(a, Towards(a, angle + 100, size * 0.1), Towards(a, angle + 210, size * 0.06));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(style.colour.darker(115), size * 0.012, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tendril);
}

// The flower is designed in units of its own size, attached near the origin and opening along the
// x axis, then scaled as a whole. At size 50 the keel's tip, at 0.92, lies 46 from the attachment.
// The painter's state is saved and restored, so callers keep their own pen and brush.
void PeaFlower(QPainter& p, QPointF at, double angle, double size, const PeaColours& colours)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    // A flower opening to the left is seen from its other side: standard still on top.
    const bool facingLeft = std::cos(angle * Radians) < 0;
    // At 180 degrees the rotation alone would turn the standard downwards; the negative y scale
    // mirrors it back up. Scaling after the rotation makes the mirroring act in the flower's own
    // frame.
    p.scale(size, facingLeft ? -size : size);
    // Pen widths are scaled too: 0.02 becomes 1 unit at size 50.
    const double line = 0.02;
    // Calyx.
    p.setPen(QPen(CalyxGreen.darker(150), line));
    p.setBrush(CalyxGreen);
    p.drawEllipse(QPointF(0.12, 0), 0.14, 0.09);
    // Standard: the large upright back petal.
    QPainterPath standard;
    standard.moveTo(0.18, -0.02);
    standard.cubicTo(0.05, -0.45, 0.45, -0.7, 0.62, -0.42);
    standard.cubicTo(0.72, -0.25, 0.5, -0.08, 0.35, -0.02);
    standard.closeSubpath();
    QLinearGradient petal(0.2, 0, 0.6, -0.5);
    petal.setColorAt(0.0, colours.standard.darker(112));
    petal.setColorAt(1.0, colours.standard.lighter(112));
    p.setPen(QPen(colours.standard.darker(150), line));
    p.setBrush(petal);
    p.drawPath(standard);
    if (colours.veined) {
        p.setPen(QPen(colours.standard.darker(170), line * 1.2));
        // The veins fan out from one point near the base, ending between (0.3, -0.45) and (0.54,
        // -0.27).
        for (int i = 0; i < 4; ++i) {
            p.drawLine(QPointF(0.24, -0.05), QPointF(0.3 + i * 0.08, -0.45 + i * 0.06));
        }
    }
    // Wing over the keel.
    QPainterPath wing;
    wing.moveTo(0.2, 0.0);
    wing.cubicTo(0.4, -0.2, 0.8, -0.12, 0.8, 0.02);
    wing.cubicTo(0.75, 0.15, 0.4, 0.14, 0.2, 0.04);
    wing.closeSubpath();
    QPainterPath keel;
    keel.moveTo(0.2, 0.04);
    keel.cubicTo(0.5, 0.2, 0.85, 0.14, 0.92, 0.0);
    keel.cubicTo(0.8, 0.04, 0.5, 0.02, 0.2, 0.0);
    p.setPen(QPen(colours.keel.darker(150), line));
    p.setBrush(colours.keel);
    // The keel is painted before the wing, which covers most of it; its tip still shows, reaching
    // 0.92 against the wing's 0.8.
    p.drawPath(keel);
    p.setPen(QPen(colours.wings.darker(150), line));
    p.setBrush(colours.wings);
    p.drawPath(wing);
    p.restore();
}

// Treats the head as an ellipsoid seen from the front. It scatters little flowers over the
// surface, sorts them by depth and paints them over a shaded core, nearest last. Hairs come last,
// on top of everything.
void FlowerHead(QPainter& p, QPointF centre, double radius, const HeadStyle& style, Random& rng)
{
    const double rx = radius;
    const double ry = radius * style.elongation;
    // Each little flower points outwards from a point on the head's surface;
    // those facing the viewer are foreshortened into short tufts.
    struct Floret { QPointF from; QPointF to; double depth; double lower; };
    std::vector<Floret> florets;
    // Three normal values scaled to length 1 give a direction spread evenly over the sphere.
    // Picking two angles evenly would crowd the flowers at the poles.
    std::normal_distribution<double> normal(0.0, 1.0);
    for (int i = 0; i < style.florets; ++i) {
        double x = normal(rng);
        double y = normal(rng);
        double z = normal(rng);
        const double length = std::sqrt(x * x + y * y + z * z);
        x /= length;
        y /= length;
        z /= length;
        const QPointF from = centre + QPointF(x * rx * 0.62, y * ry * 0.62);
        // Dropping z from the position does the foreshortening: a flower pointing at the viewer
        // has from and to almost on the same spot. The last term lifts near flowers slightly and
        // lowers far ones.
        const QPointF to = centre + QPointF(x * rx, y * ry) * Uniform(rng, 0.95, 1.08) + QPointF(0, -z * radius * 0.02);
        // The last value is the height in the head, 0 at the top, 0.5 in the middle and 1 at the
        // bottom, and it later mixes the two tip colours.
        florets.push_back({from, to, z, std::clamp(y * 0.5 + 0.5, 0.0, 1.0)});
    }
    if (style.withered) {
        // Old flowers droop below the head and turn brown.
        for (int i = 0; i < style.florets / 4; ++i) {
            const double x = Uniform(rng, -0.7, 0.7) * rx;
            const QPointF from = centre + QPointF(x, ry * 0.45);
            const QPointF to = from + QPointF(x * 0.2, ry * Uniform(rng, 0.55, 0.75));
            // Depth -2 sorts these behind the others, whose depth is at least -1. The 2.0 lies
            // outside the normal range of 0 to 1 and marks the flower as withered for the colour
            // choice below.
            florets.push_back({from, to, -2.0, 2.0});
        }
    }
    std::sort(florets.begin(), florets.end(), [](const Floret& a, const Floret& b) { return a.depth < b.depth; });

    // An unset lower colour means that the whole head uses one tip colour.
    const QColor lowerTips = style.lowerTips.isValid() ? style.lowerTips : style.tips;
    // The dense core the flowers spring from.
    QRadialGradient core(centre + QPointF(-rx * 0.25, -ry * 0.25), std::max(rx, ry));
    core.setColorAt(0.0, Blend(style.base, style.tips, 0.5));
    core.setColorAt(1.0, Blend(style.base, lowerTips, 0.6).darker(150));
    p.setPen(Qt::NoPen);
    p.setBrush(core);
    p.drawEllipse(centre, rx * 0.75, ry * 0.75);

    // Dividing by the square root of the count keeps the covered area about the same: at radius
    // 50, 64 flowers are 15 wide and 256 are 7.5.
    const double width = radius * 2.4 / std::sqrt(static_cast<double>(style.florets));
    for (const Floret& floret : florets) {
        // Tests the withered mark first, because 2.0 is no valid mixing share.
        QColor tip = floret.lower > 1.5 ? QColor(176, 146, 112) : Blend(style.tips, lowerTips, floret.lower);
        // Flowers on the far side lie in the head's own shade.
        tip = Blend(QColor(20, 20, 20), tip, 0.72 + 0.28 * (std::max(floret.depth, -1.0) * 0.5 + 0.5));
        const QPointF along = floret.to - floret.from;
        const double reach = std::hypot(along.x(), along.y());
        // At width 15, a flower with less than 18 of visible length becomes a disc.
        if (reach < width * 1.2) {
            // A flower facing the viewer shows only the round mouth of its tube.
            p.setBrush(tip);
            p.setPen(QPen(tip.darker(150), width * 0.07));
            p.drawEllipse(floret.to, width * 0.42, width * 0.42);
            continue;
        }
        const double length = reach;
        QLinearGradient tube(0, 0, length, 0);
        tube.setColorAt(0.0, Blend(style.base, tip, 0.3));
        tube.setColorAt(1.0, tip);
        p.save();
        p.translate(floret.from);
        p.rotate(std::atan2(along.y(), along.x()) / Radians);
        QPainterPath shape;
        // A narrow tube flaring into a rounded lip.
        shape.moveTo(0, -width * 0.15);
        shape.quadTo(length * 0.5, -width * 0.28, length * 0.78, -width * 0.4);
        // The control points lie at 1.06, but the curve itself reaches about 0.99 of the length,
        // so the lip ends close to the floret's end point.
        shape.cubicTo(length * 1.06, -width * 0.46, length * 1.06, width * 0.46, length * 0.78, width * 0.4);
        shape.quadTo(length * 0.5, width * 0.28, 0, width * 0.15);
        shape.closeSubpath();
        p.setBrush(QBrush(tube));
        p.setPen(QPen(tip.darker(150), width * 0.07));
        p.drawPath(shape);
        p.restore();
    }
    if (style.hairy) {
        p.setPen(QPen(QColor(255, 255, 255, 120), radius * 0.012));
        for (int i = 0; i < style.florets; ++i) {
            const QPointF at = centre + QPointF(Uniform(rng, -rx, rx), Uniform(rng, -ry, ry)) * 0.9;
            p.drawLine(at, at + QPointF(Uniform(rng, -1, 1), Uniform(rng, -1, 1)) * radius * 0.12);
        }
    }
}

// Sets flowers along a slightly curved axis from foot to tip, so upper flowers overlap lower ones.
// The kind decides where they start, how fast they shrink and how they turn away from the axis.
void Raceme(QPainter& p, QPointF base, double angle, double length, double flowerSize, int flowers,
            const PeaColours& colours, RacemeKind kind, Random& rng)
{
    const QPointF tip = Towards(base, angle, length);
    QPainterPath axis;
    axis.moveTo(base);
    axis.quadTo(Towards(base, angle + 8, length * 0.5), tip);
    Stem(p, axis, flowerSize * 0.08, CalyxGreen);
    for (int i = 0; i < flowers; ++i) {
        // Three flowers of the Few kind sit at 0.7, 0.85 and 1.0; the other kinds start at 0.05. A
        // single flower takes the start of its range, and max keeps the divisor from being zero.
        const double t = kind == RacemeKind::Few ? 0.7 + 0.3 * i / std::max(1, flowers - 1)
                                                 : 0.05 + 0.95 * i / std::max(1, flowers - 1);
        // min guards against rounding just past 1, which pointAtPercent does not accept.
        const QPointF node = axis.pointAtPercent(std::min(t, 1.0));
        const double direction = -axis.angleAtPercent(std::min(t, 1.0));
        double size = flowerSize;
        double outward = 0;
        const int side = (i % 2 == 0) ? 1 : -1;
        switch (kind) {
        case RacemeKind::Loose: // melilots: small flowers drooping on short stalks
            size *= 1.0 - 0.45 * t;
            outward = direction + side * 100;
            break;
        case RacemeKind::Dense: // lucerne: a short crowded cluster
            size *= 1.0 - 0.2 * t;
            outward = direction + side * Uniform(rng, 50, 110);
            break;
        case RacemeKind::OneSided: // tufted vetch: every flower hangs to one side
            size *= 1.0 - 0.35 * t;
            // No side factor here, unlike the other kinds, so all flowers turn the same way,
            // within 10 degrees of each other's mean.
            outward = direction + 110 + Uniform(rng, -10, 10);
            break;
        case RacemeKind::Conical: // sainfoin: large at the foot, tapering to buds
            // Runs from about 1.11 times the flower size at the foot to 0.4 at the tip.
            size *= 1.15 - 0.75 * t;
            outward = direction + side * Uniform(rng, 60, 100);
            break;
        case RacemeKind::Few: // vetchlings and bush vetch: a few large flowers at the end
            outward = direction + side * Uniform(rng, 60, 120);
            break;
        }
        const QPointF at = Towards(node, outward, size * 0.15);
        PeaFlower(p, at, outward, size, colours);
    }
}

void Umbel(QPainter& p, QPointF top, double flowerSize, int flowers, double spread, const PeaColours& colours,
           Random& rng)
{
    for (int i = 0; i < flowers; ++i) {
        // Fans the flowers around straight up, each in the middle of an equal slice. Four flowers
        // over 120 degrees stand at -135, -105, -75 and -45, before a shift of up to 6 degrees.
        const double angle = -90 - spread / 2 + spread * (i + 0.5) / flowers + Uniform(rng, -6, 6);
        const QPointF at = Towards(top, angle, flowerSize * 0.25);
        p.setPen(QPen(CalyxGreen.darker(120), flowerSize * 0.04));
        p.drawLine(top, at);
        PeaFlower(p, at, angle, flowerSize * Uniform(rng, 0.9, 1.05), colours);
    }
}

void WoollyHead(QPainter& p, QPointF centre, double radius, const QColor& petals, Random& rng)
{
    // The fingered bract below the head.
    const LeafletStyle bract{LeafletShape::Lanceolate, 0.25, QColor(110, 150, 90), false, false, true};
    // Five leaflets from 30 to 150 degrees, so the bract fans out downwards below the head.
    for (int i = 0; i < 5; ++i) {
        Leaflet(p, centre + QPointF(0, radius * 0.55), 30 + i * 30, radius * 0.95, bract);
    }
    // A dome of wool the flowers rise from.
    QRadialGradient dome(centre + QPointF(-radius * 0.2, -radius * 0.1), radius * 0.7);
    dome.setColorAt(0.0, QColor(250, 248, 236));
    dome.setColorAt(1.0, QColor(200, 204, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(dome);
    p.drawEllipse(centre + QPointF(0, radius * 0.05), radius * 0.62, radius * 0.5);
    const int count = 32;
    for (int i = 0; i < count; ++i) {
        // Sweeps the upper half from left to right in steps of about 5.5 degrees. The random shift
        // of up to 8 can exceed a step, so neighbours may change places and the head looks less
        // regular.
        const double a = -175 + 170.0 * i / (count - 1) + Uniform(rng, -8, 8);
        const QPointF base = centre + QPointF(Uniform(rng, -0.25, 0.25), Uniform(rng, 0.0, 0.25)) * radius;
        const double len = radius * Uniform(rng, 0.45, 0.6);
        const QPointF mouth = Towards(base, a, len);
        // Swollen calyx thick with white hairs.
        p.save();
        p.translate(base);
        p.rotate(a);
        QLinearGradient wool(0, 0, len, 0);
        wool.setColorAt(0.0, QColor(214, 220, 196));
        wool.setColorAt(1.0, QColor(248, 246, 234));
        p.setPen(QPen(QColor(180, 180, 160), radius * 0.01));
        p.setBrush(wool);
        // The ellipse spans the full length from base to mouth, as the painter's x axis now
        // follows the calyx.
        p.drawEllipse(QPointF(len * 0.5, 0), len * 0.5, radius * 0.11);
        p.setPen(QPen(QColor(255, 255, 255, 170), radius * 0.01));
        for (int h = 0; h < 5; ++h) {
            const double x = len * Uniform(rng, 0.1, 0.9);
            p.drawLine(QPointF(x, -radius * 0.11), QPointF(x + radius * 0.05, -radius * 0.16));
        }
        p.restore();
        // The negative distance sets the flower back into the calyx, so no gap opens at the mouth.
        // It is painted after the calyx's own restore, since it takes its position in the caller's
        // coordinates.
        PeaFlower(p, Towards(mouth, a, -radius * 0.08), a, radius * 0.32,
                  {petals, petals.lighter(110), petals.darker(115)});
    }
}

void SpiralPod(QPainter& p, QPointF at, double size)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 120, 60), size * 0.12, Qt::SolidLine, Qt::RoundCap));
    QPainterPath coil;
    coil.moveTo(at);
    // 24 steps of 30 degrees make two turns. The vertical radius is half the horizontal one, as
    // for a coil seen at a slant, and each step sinks by 3% of the size, 72% in all.
    for (int i = 1; i <= 24; ++i) {
        const double a = i * 30 * Radians;
        coil.lineTo(at + QPointF(std::cos(a) * size * 0.5, std::sin(a) * size * 0.25 + i * size * 0.03));
    }
    p.drawPath(coil);
}

void SicklePod(QPainter& p, QPointF at, double angle, double size)
{
    QPainterPath pod;
    pod.moveTo(at);
    // The control point is turned 40 degrees one way and the end 20 the other, which bends the pod
    // into a sickle. It is a thick stroke without fill, a tenth of the size wide.
    pod.quadTo(Towards(at, angle - 40, size * 0.6), Towards(at, angle + 20, size));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 110, 60), size * 0.1, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(pod);
}

void StraightPods(QPainter& p, QPointF at, double angle, double size, int count)
{
    p.setPen(QPen(QColor(90, 60, 40), size * 0.06, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < count; ++i) {
        // Spreads the pods over 80 degrees: three of them stand at -40, 0 and 40 from the given
        // angle. max keeps the divisor from being zero for a single pod.
        const double a = angle - 40 + 80.0 * i / std::max(1, count - 1);
        p.drawLine(at, Towards(at, a, size));
    }
}

} // namespace zelanor::demo
