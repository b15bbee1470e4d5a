// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/artwork/Falcon.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <random>

namespace zelanor::artwork {
namespace {

// Paints the falcon from fixed outlines in the bird's own coordinates, leaving position and size
// to the caller's painter transform. PaintFalcon layers the parts from back to front, so a later
// part hides the rough joins of an earlier one, and the head comes last. The path functions return
// bare outlines, which the paint functions fill, then use as clips for feathers, bars and shading.
// One random generator, seeded from the options, passes through body, wing and head in that order,
// so an extra draw in one part changes the strokes of those after it.
const QColor HoodDark(31, 35, 42);
const QColor HoodLight(78, 87, 100);
const QColor SlateLight(112, 124, 140);
const QColor SlateDark(52, 59, 70);
const QColor Cream(247, 242, 230);
const QColor Buff(220, 204, 176);
const QColor Barring(58, 54, 52);
const QColor Bare(242, 192, 40); // cere, eye ring and feet
const QColor BeakBlue(132, 146, 160);
const QColor BeakTip(30, 33, 38);

using Random = std::mt19937;

// The distribution is rebuilt for each call, so the generator alone carries state from stroke to
// stroke.
double Uniform(Random& rng, double from, double to)
{
    return std::uniform_real_distribution<double>(from, to)(rng);
}

QColor WithAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

// The straight closing edge from (80, 66) back to (-70, 55) is the neck, which the head covers
// later.
QPainterPath BodyPath()
{
    QPainterPath body;
    body.moveTo(-70, 55);
    body.cubicTo(-150, 140, -162, 380, -92, 600);
    body.cubicTo(-60, 680, 20, 722, 72, 700);
    body.cubicTo(142, 640, 182, 420, 166, 260);
    body.cubicTo(156, 160, 122, 88, 80, 66);
    body.closeSubpath();
    return body;
}

// The curve ends where it began, at (30, 80), so it needs no closing call. Its tip at (136, 935)
// is also the end point of the flight feathers in PaintWing; move both together.
QPainterPath WingPath()
{
    QPainterPath wing;
    wing.moveTo(30, 80);
    wing.cubicTo(140, 92, 204, 200, 198, 380);
    wing.cubicTo(192, 560, 172, 760, 136, 935);
    wing.cubicTo(118, 900, 94, 760, 70, 600);
    wing.cubicTo(40, 430, 4, 250, 30, 80);
    return wing;
}

// The top edge, at y 592 to 610, lies above the body's lower end near 700, so the body hides the
// join.
QPainterPath TailPath()
{
    QPainterPath tail;
    tail.moveTo(20, 610);
    tail.lineTo(122, 592);
    tail.lineTo(158, 1030);
    tail.cubicTo(122, 1058, 72, 1056, 44, 1040);
    tail.closeSubpath();
    return tail;
}

QPainterPath HeadPath()
{
    QPainterPath head;
    head.moveTo(-95, -12);
    head.cubicTo(-96, -72, -40, -102, 10, -101);
    head.cubicTo(72, -100, 107, -55, 106, 0);
    head.cubicTo(106, 42, 96, 72, 82, 96);
    head.cubicTo(40, 114, -20, 112, -52, 96);
    head.cubicTo(-86, 72, -95, 30, -95, -12);
    return head;
}

// The dark hood: crown, nape, the patch round the eye and the moustache stripe.
QPainterPath HoodPath()
{
    // The outline reaches down in two lobes, one at the nape to (86, 104) and one below the eye to
    // about (-24, 102). The notch between them, rising to (10, 14), leaves the pale cheek of the
    // head showing.
    QPainterPath hood;
    hood.moveTo(-93, -30);
    hood.cubicTo(-82, -86, -20, -104, 20, -101);
    hood.cubicTo(82, -97, 110, -50, 107, 10);
    hood.cubicTo(105, 52, 96, 82, 86, 104);
    hood.lineTo(42, 108);
    hood.cubicTo(30, 62, 42, 22, 10, 14);
    hood.cubicTo(-6, 30, -10, 72, -24, 102);
    hood.cubicTo(-38, 110, -56, 98, -60, 80);
    hood.cubicTo(-64, 50, -62, 26, -68, 10);
    hood.cubicTo(-78, 4, -88, -6, -93, -30);
    return hood;
}

void PaintPerch(QPainter& p)
{
    QPainterPath branch;
    branch.moveTo(-330, 790);
    branch.cubicTo(-120, 735, 120, 700, 380, 640);
    QLinearGradient bark(0, 660, 0, 780);
    bark.setColorAt(0.0, QColor(128, 98, 70));
    bark.setColorAt(0.5, QColor(92, 68, 48));
    bark.setColorAt(1.0, QColor(46, 34, 26));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(bark), 58, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(branch);
    // Bark grain along the branch.
    p.setPen(QPen(QColor(58, 42, 30, 150), 3, Qt::SolidLine, Qt::RoundCap));
    // Nine strokes from 5 to 85 per cent along the branch; i % 3 moves them down by 0, 9 or 18
    // units so that they do not form a single line.
    for (int i = 0; i < 9; ++i) {
        const double t = 0.05 + i * 0.1;
        const QPointF at = branch.pointAtPercent(t);
        p.drawLine(at + QPointF(-40, 4 + (i % 3) * 9), at + QPointF(30, -4 + (i % 3) * 9));
    }
}

void PaintTail(QPainter& p)
{
    const QPainterPath tail = TailPath();
    QLinearGradient shade(20, 600, 160, 1040);
    shade.setColorAt(0.0, SlateDark);
    shade.setColorAt(1.0, SlateLight);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(tail);
    p.save();
    p.setClipPath(tail);
    p.setPen(QPen(WithAlpha(HoodDark, 0.55), 16, Qt::SolidLine, Qt::FlatCap));
    // The bars run well past both sides of the tail and slope up by 18 units; the clip trims them
    // to its outline.
    for (double y = 660; y < 1000; y += 52) {
        p.drawLine(QPointF(0, y + 8), QPointF(200, y - 10));
    }
    p.setPen(QPen(WithAlpha(Cream, 0.8), 14));
    p.drawLine(QPointF(20, 1046), QPointF(170, 1030));
    p.restore();
}

void PaintBody(QPainter& p, const FalconOptions& options, Random& rng)
{
    const QPainterPath body = BodyPath();
    QLinearGradient chest(-120, 80, 120, 680);
    chest.setColorAt(0.0, Cream);
    chest.setColorAt(0.6, Cream.darker(104));
    chest.setColorAt(1.0, Buff);
    p.setPen(Qt::NoPen);
    p.setBrush(chest);
    p.drawPath(body);

    p.save();
    p.setClipPath(body);
    // Drops on the upper breast turning into bars lower down.
    p.setBrush(WithAlpha(Barring, 0.85));
    for (double y = 150; y < 690; y += options.fineFeathers ? 26 : 44) {
        for (double x = -150; x < 170; x += options.fineFeathers ? 34 : 52) {
            const double jx = x + Uniform(rng, -12, 12) + (static_cast<int>(y) % 52 == 0 ? 16 : 0);
            const double jy = y + Uniform(rng, -8, 8);
            // The test uses the row's y before jitter, so a row is all drops or all bars. Drops
            // grow on the way down: radii of 4 by 6 at y 150, and 6.6 by 9.9 at y 306, the last
            // row of drops with fine feathers.
            if (y < 320) {
                p.drawEllipse(QPointF(jx, jy), 4.0 + (y - 150) / 60.0, 6.0 + (y - 150) / 40.0);
            } else {
                QPainterPath bar;
                bar.moveTo(jx - 13, jy);
                bar.quadTo(jx, jy + 7, jx + 13, jy);
                bar.quadTo(jx, jy + 3, jx - 13, jy);
                p.setPen(QPen(WithAlpha(Barring, 0.8), 4.5, Qt::SolidLine, Qt::RoundCap));
                p.drawPath(bar);
                // The pen is switched off again so that the shading painted over the whole body
                // gets no outline.
                p.setPen(Qt::NoPen);
            }
        }
    }
    // Roundness: the far side of the breast falls into shade.
    QRadialGradient roundness(QPointF(-60, 300), 300);
    roundness.setColorAt(0.0, QColor(255, 255, 255, 0));
    roundness.setColorAt(0.7, QColor(60, 50, 40, 30));
    roundness.setColorAt(1.0, QColor(40, 32, 26, 120));
    p.setBrush(roundness);
    p.drawPath(body);
    p.restore();
}

void PaintFeet(QPainter& p)
{
    // Three forward toes gripping the front of the branch.
    for (int toe = 0; toe < 3; ++toe) {
        // Each root lies 30 units right of the last and 4 higher, following the slope of the
        // branch: (-34, 686), (-4, 682), (26, 678).
        const QPointF root(-34 + toe * 30, 686 - toe * 4);
        QPainterPath shape;
        shape.moveTo(root);
        shape.cubicTo(root + QPointF(-14, 10), root + QPointF(-28, 30), root + QPointF(-20, 52));
        QPen toePen(Bare, 17, Qt::SolidLine, Qt::RoundCap);
        p.setPen(toePen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        p.setPen(QPen(Bare.darker(140), 2));
        for (int scale = 1; scale < 4; ++scale) {
            const QPointF at = shape.pointAtPercent(scale * 0.25);
            p.drawLine(at + QPointF(-6, -2), at + QPointF(6, 2));
        }
        p.setPen(QPen(BeakTip, 7, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(root + QPointF(-20, 52), root + QPointF(-10, 64));
    }
}

void PaintWing(QPainter& p, const FalconOptions& options, Random& rng)
{
    const QPainterPath wing = WingPath();
    QLinearGradient slate(40, 100, 190, 760);
    slate.setColorAt(0.0, SlateLight);
    slate.setColorAt(0.55, SlateDark.lighter(115));
    slate.setColorAt(1.0, SlateDark.darker(130));
    p.setPen(Qt::NoPen);
    p.setBrush(slate);
    p.drawPath(wing);

    p.save();
    p.setClipPath(wing);
    // Coverts: rows of rounded feather tips, each with a dark centre and a pale fringe.
    const double step = options.fineFeathers ? 30 : 48;
    for (double y = 110; y < 560; y += step * 0.8) {
        // Every second row moves by half a step, like roof tiles. With a step of 30 the rows are
        // 24 apart: the one at y 110 starts at x -10 and the one at y 134 at x 5.
        const double shift = (static_cast<int>((y - 110) / (step * 0.8)) % 2) * step / 2;
        for (double x = -10 + shift; x < 220; x += step) {
            const QPointF tip(x + Uniform(rng, -3, 3), y + Uniform(rng, -3, 3));
            QPainterPath feather;
            feather.moveTo(tip + QPointF(-step * 0.55, -step * 0.6));
            // With control points 0.2 of a step below the tip, the lowest point of the curve falls
            // on the tip itself. A feather is 1.1 steps wide, so neighbours overlap slightly.
            feather.cubicTo(tip + QPointF(-step * 0.55, step * 0.2), tip + QPointF(step * 0.55, step * 0.2),
                            tip + QPointF(step * 0.55, -step * 0.6));
            p.setBrush(WithAlpha(HoodDark, Uniform(rng, 0.15, 0.35)));
            p.setPen(QPen(WithAlpha(SlateLight.lighter(135), Uniform(rng, 0.35, 0.7)), options.fineFeathers ? 2.5 : 4));
            p.drawPath(feather);
        }
    }
    // Primaries: long dark flight feathers running to the wing tip.
    p.setBrush(Qt::NoBrush);
    // The six quills start 22 units apart, from x 70 to 180, and meet at the wing tip. Their width
    // falls from 12 to 7, which keeps them apart for longer as they converge.
    for (int i = 0; i < 6; ++i) {
        const double from = 70 + i * 22;
        QPainterPath quill;
        quill.moveTo(from, 520 + i * 6);
        quill.cubicTo(from + 10, 700, 140, 820, 136, 935);
        p.setPen(QPen(WithAlpha(HoodDark, 0.75), 12 - i, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(quill);
        p.setPen(QPen(WithAlpha(SlateLight, 0.5), 2.5));
        p.drawPath(quill.translated(6, 0));
    }
    p.restore();
    // The outline is drawn after the clip is lifted, so both halves of its width show, and it
    // covers the cut ends of the feathers.
    p.setPen(QPen(WithAlpha(HoodDark, 0.6), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wing);
}

// Body and wing are painted at full length, and the edge of the caller's image does the cropping.
// In CoverPortrait, with the origin at y 595 and a scale of 3, all below about y 463 falls outside
// the picture.
void PaintShoulders(QPainter& p, const FalconOptions& options, Random& rng)
{
    // For the portrait: the breast and the top of the folded wing below the head.
    PaintBody(p, options, rng);
    PaintWing(p, options, rng);
}

void PaintBeak(QPainter& p)
{
    QPainterPath cere;
    cere.moveTo(-88, -34);
    cere.cubicTo(-100, -36, -114, -30, -118, -18);
    cere.lineTo(-113, 4);
    cere.cubicTo(-104, 6, -95, 6, -88, 3);
    cere.closeSubpath();
    QLinearGradient cereShade(-110, -36, -100, 6);
    cereShade.setColorAt(0.0, Bare.lighter(115));
    cereShade.setColorAt(1.0, Bare.darker(115));
    p.setPen(QPen(Bare.darker(150), 2));
    p.setBrush(cereShade);
    p.drawPath(cere);

    QPainterPath upper;
    upper.moveTo(-116, -22);
    upper.cubicTo(-136, -25, -154, -10, -154, 12);
    upper.cubicTo(-154, 26, -150, 36, -141, 44);
    upper.cubicTo(-141, 32, -136, 24, -127, 20);
    upper.lineTo(-121, 13);
    upper.cubicTo(-115, 11, -112, 7, -112, 3);
    upper.closeSubpath();
    QLinearGradient horn(-116, -20, -150, 40);
    horn.setColorAt(0.0, BeakBlue);
    horn.setColorAt(0.55, BeakBlue.darker(130));
    horn.setColorAt(1.0, BeakTip);

    QPainterPath lower;
    lower.moveTo(-112, 6);
    lower.cubicTo(-118, 14, -126, 20, -131, 25);
    lower.cubicTo(-122, 32, -106, 30, -94, 21);
    lower.closeSubpath();
    p.setPen(QPen(BeakTip, 2));
    p.setBrush(BeakBlue.lighter(110));
    p.drawPath(lower);
    // The upper half goes on after the lower one so that its hook overlaps it.
    p.setBrush(horn);
    p.drawPath(upper);
    // Nostril and a glint along the ridge.
    p.setPen(Qt::NoPen);
    p.setBrush(BeakTip);
    p.drawEllipse(QPointF(-106, -15), 4.5, 4.5);
    p.setPen(QPen(QColor(255, 255, 255, 110), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath glint;
    glint.moveTo(-124, -20);
    glint.cubicTo(-138, -18, -146, -6, -147, 8);
    p.drawPath(glint);
}

void PaintEye(QPainter& p)
{
    const QPointF centre(-38, -22);
    p.setPen(Qt::NoPen);
    p.setBrush(Bare);
    // This yellow disc is wider than the iris painted over it, 28 by 27 against 21, so a ring of 6
    // to 7 units stays visible.
    p.drawEllipse(centre, 28, 27);
    QRadialGradient iris(centre + QPointF(-4, -4), 22);
    iris.setColorAt(0.0, QColor(70, 46, 30));
    iris.setColorAt(0.6, QColor(36, 22, 14));
    iris.setColorAt(1.0, QColor(10, 6, 4));
    p.setBrush(iris);
    p.drawEllipse(centre, 21, 21);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(centre + QPointF(-8, -8), 6, 6);
    p.setBrush(QColor(255, 255, 255, 90));
    p.drawEllipse(centre + QPointF(7, 8), 3, 3);
    // The brow overhangs the eye, which gives the falcon its fierce look.
    p.setPen(QPen(WithAlpha(HoodDark, 0.7), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock, hence the
    // factor 16. The arc runs from 35 to 145 degrees, centred over the eye.
    p.drawArc(QRectF(centre.x() - 30, centre.y() - 31, 60, 44), 35 * 16, 110 * 16);
}

void PaintHead(QPainter& p, const FalconOptions& options, Random& rng)
{
    const QPainterPath head = HeadPath();
    QLinearGradient pale(-80, -20, 60, 110);
    pale.setColorAt(0.0, Cream);
    pale.setColorAt(1.0, Buff);
    p.setPen(Qt::NoPen);
    p.setBrush(pale);
    p.drawPath(head);

    const QPainterPath hood = HoodPath();
    QRadialGradient hoodShade(QPointF(-30, -70), 190);
    hoodShade.setColorAt(0.0, HoodLight);
    hoodShade.setColorAt(0.6, HoodDark.lighter(120));
    hoodShade.setColorAt(1.0, HoodDark);
    p.setBrush(hoodShade);
    p.drawPath(hood);

    if (options.fineFeathers) {
        p.save();
        p.setClipPath(hood);
        p.setPen(QPen(WithAlpha(SlateLight, 0.35), 2.2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 90; ++i) {
            const QPointF at(Uniform(rng, -90, 105), Uniform(rng, -100, 105));
            // Turns each stroke at right angles to the line from (-80, -40), near the base of the
            // beak, so the feathers run in arcs round that point. At (20, -40) that line is level
            // and the stroke points straight down.
            const double angle = std::atan2(at.y() + 40, at.x() + 80) + std::numbers::pi / 2;
            const double length = Uniform(rng, 8, 16);
            p.drawLine(at, at + QPointF(std::cos(angle) * length, std::sin(angle) * length));
        }
        p.restore();
        // Fine streaks on the pale cheek.
        p.setPen(QPen(WithAlpha(Barring, 0.35), 2, Qt::SolidLine, Qt::RoundCap));
        for (int i = 0; i < 10; ++i) {
            const QPointF at(Uniform(rng, 12, 34), Uniform(rng, 40, 95));
            p.drawLine(at, at + QPointF(2, 9));
        }
    }
    PaintEye(p);
    PaintBeak(p);
}

} // namespace

void PaintFalcon(QPainter& p, const FalconOptions& options)
{
    Random rng(options.seed);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The perch covers part of the tail, the body covers both, and the feet need the branch
    // already there to grip it.
    if (options.wholeBird) {
        PaintTail(p);
        PaintPerch(p);
        PaintBody(p, options, rng);
        PaintFeet(p);
        PaintWing(p, options, rng);
    } else {
        PaintShoulders(p, options, rng);
    }
    PaintHead(p, options, rng);
    p.restore();
}

} // namespace zelanor::artwork
