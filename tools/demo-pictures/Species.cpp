// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/demo-pictures/Species.h"

#include "tools/common/Greenery.h"
#include "tools/demo-pictures/Botany.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <array>
#include <cmath>

namespace zelanor::demo {
namespace {

// Draws a flower head whose stalk ends at `at`, about `size` across or long.
using HeadPainter = void (*)(QPainter&, QPointF at, double size, Random&);
// The first three forms all go to Trifoliate and differ only in its two flags, for a stalked
// middle leaflet and for a basal pair. The other two have painters of their own.
enum class LeafForm { Trefoil, StalkedTrefoil, FiveLeaflets, Pinnate, PairWithTendril };

// How a species' leaf is built.
struct LeafDesign {
    // The leaf constants below fill these members by position, so a new member belongs at the end,
    // or every initialiser has to be revised.
    LeafForm form;
    LeafletStyle leaflets;
    double scale = 1.0;        // leaf length relative to the others
    // Read only for LeafForm::Pinnate, as are the two members after it. The other forms leave all
    // three at their defaults.
    int pairs = 0;             // pinnate leaves
    LeafEnd end = LeafEnd::Leaflet;
    double terminalScale = 1.0;
};

// Read by WholePlant alone. Creeping has a drawing routine of its own, while the other three share
// Shoot and differ in lean, height, number of nodes and whether a side shoot is added.
enum class Habit { Erect, Creeping, Scrambling, Tall };

struct Species {
    HeadPainter head;
    // Held by value, so each catalogue row has its own copy of a leaf constant. Those constants
    // must stay defined above the catalogue.
    LeafDesign leaf;
    Habit habit;
    double headScale;    // flower head size relative to a leaf
    bool zigzag = false; // a stem bent at every leaf
};

// Shared by the stems, runners and flower stalks drawn in this file. Leaflets take their colour
// from their own LeafletStyle instead.
const QColor Foliage(70, 118, 52);

// Every leaf in the three views passes through here, so leaf.scale is applied once and callers
// give a size common to all species. For a size of 720, a scale of 1.3 gives a leaf of 936 and a
// scale of 0.8 one of 576.
void PaintLeaf(QPainter& p, const LeafDesign& leaf, QPointF at, double angle, double size)
{
    size *= leaf.scale;
    // There is no default case: a form added to the enum without a line here would draw nothing.
    switch (leaf.form) {
    case LeafForm::Trefoil: Trifoliate(p, at, angle, size, leaf.leaflets, false); break;
    case LeafForm::StalkedTrefoil: Trifoliate(p, at, angle, size, leaf.leaflets, true); break;
    case LeafForm::FiveLeaflets: Trifoliate(p, at, angle, size, leaf.leaflets, false, true); break;
    case LeafForm::Pinnate: Pinnate(p, at, angle, size, leaf.pairs, leaf.leaflets, leaf.end, leaf.terminalScale); break;
    case LeafForm::PairWithTendril: PairWithTendril(p, at, angle, size, leaf.leaflets); break;
    }
}

// Leaflets: shape, width over length, colour, toothed, pale crescent, silky.
using Shape = LeafletShape;
const LeafDesign CloverLeaf{LeafForm::Trefoil, {Shape::Oval, 0.5, QColor(66, 112, 50), false, true, true}};
const LeafDesign CrimsonCloverLeaf{LeafForm::Trefoil, {Shape::Obovate, 0.78, QColor(84, 128, 58), false, false, true}};
const LeafDesign SmallTrefoilLeaf{LeafForm::StalkedTrefoil, {Shape::Obovate, 0.62, QColor(88, 134, 60)}};
const LeafDesign WhiteCloverLeaf{LeafForm::Trefoil, {Shape::Round, 0.88, QColor(48, 104, 48), false, true, false}};
// Shared by both melilots in the catalogue, so a change here alters two species.
const LeafDesign MelilotLeaf{LeafForm::StalkedTrefoil, {Shape::Obovate, 0.38, QColor(86, 130, 70), true}};
const LeafDesign LucerneLeaf{LeafForm::StalkedTrefoil, {Shape::Obovate, 0.42, QColor(62, 112, 58), true}};
const LeafDesign BlackMedickLeaf{LeafForm::StalkedTrefoil, {Shape::Round, 0.8, QColor(78, 124, 52), true, false, true}};
const LeafDesign ZigzagCloverLeaf{LeafForm::Trefoil, {Shape::Lanceolate, 0.36, QColor(60, 108, 54)}};
const LeafDesign AlsikeLeaf{LeafForm::Trefoil, {Shape::Oval, 0.62, QColor(56, 118, 62), true}};
const LeafDesign SickleMedickLeaf{LeafForm::StalkedTrefoil, {Shape::Linear, 0.26, QColor(74, 118, 64), true}};
// The number after the leaflet style is the scale, and in the pinnate designs the one after that
// is the count of pairs.
const LeafDesign BirdsFootLeaf{LeafForm::FiveLeaflets, {Shape::Obovate, 0.55, QColor(72, 120, 60)}, 0.8};
const LeafDesign CrownVetchLeaf{LeafForm::Pinnate, {Shape::Oval, 0.42, QColor(64, 110, 74)}, 1.2, 8};
const LeafDesign KidneyVetchLeaf{
    LeafForm::Pinnate, {Shape::Lanceolate, 0.34, QColor(116, 148, 104), false, false, true}, 0.65, 2, LeafEnd::Leaflet, 1.3};
const LeafDesign SainfoinLeaf{LeafForm::Pinnate, {Shape::Linear, 0.3, QColor(70, 116, 60)}, 1.3, 9};
const LeafDesign VetchlingLeaf{LeafForm::PairWithTendril, {Shape::Lanceolate, 0.2, QColor(82, 128, 66)}};
const LeafDesign BushVetchLeaf{LeafForm::Pinnate, {Shape::Oval, 0.56, QColor(58, 104, 52)}, 1.2, 6, LeafEnd::Tendril};
const LeafDesign TuftedVetchLeaf{LeafForm::Pinnate, {Shape::Linear, 0.2, QColor(76, 116, 66)}, 1.3, 10, LeafEnd::Tendril};

// Flower heads -------------------------------------------------------------

void Peduncle(QPainter& p, QPointF from, QPointF to, double width)
{
    QPainterPath stalk;
    stalk.moveTo(from);
    stalk.lineTo(to);
    Stem(p, stalk, width, Foliage);
}

void CrownVetchHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // Up is negative y, so this lifts the crown above the stalk end. The stalk is drawn first and
    // the flowers then cover its tip.
    const QPointF top = at + QPointF(0, -size * 0.3);
    Peduncle(p, at, top, size * 0.04);
    Umbel(p, top, size * 0.3, 18, 210, {QColor(236, 120, 168), QColor(252, 244, 248), QColor(200, 150, 200)}, rng);
}

void RedCloverHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // The head sits right on a pair of leaves.
    PaintLeaf(p, CloverLeaf, at, -20, size * 0.7);
    // The angles -20 and -160 mirror each other about the vertical. Both leaves are painted before
    // the head, whose centre is raised by 0.38 of the size, less than its radius of 0.46, so that
    // it covers the point where they join.
    PaintLeaf(p, CloverLeaf, at, -160, size * 0.7);
    FlowerHead(p, at + QPointF(0, -size * 0.38), size * 0.46,
               {QColor(240, 200, 220), QColor(196, 44, 116), 1.05, 130, false, {}, false}, rng);
}

void VetchlingHead(QPainter& p, QPointF at, double size, Random& rng)
{
    Raceme(p, at, -85, size * 0.55, size * 0.3, 7, {QColor(250, 214, 36), QColor(246, 204, 30), QColor(226, 180, 24)},
           RacemeKind::Few, rng);
}

void CrimsonCloverHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // The head is twice as high as wide, so its centre is raised by two radii instead of one to
    // rest its lower end on the stalk. At size 400 the radius is 104 and the centre lies 208 above
    // the stalk end.
    const double radius = size * 0.26;
    FlowerHead(p, at + QPointF(0, -radius * 2.0), radius,
               {QColor(226, 100, 90), QColor(204, 22, 36), 2.0, 130, false, {}, true}, rng);
}

void SmallTrefoilHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // The empty braces below leave lowerTips as a default, invalid QColor. Only the heads whose
    // lower flowers differ, white clover and alsike, give a colour there.
    const double radius = size * 0.22;
    FlowerHead(p, at + QPointF(0, -radius), radius,
               {QColor(236, 226, 120), QColor(236, 204, 24), 1.1, 14, true, {}, false}, rng);
}

void WhiteCloverHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // With an elongation of 1.0, raising the centre by one radius sets the bottom of the head on
    // the stalk end.
    const double radius = size * 0.44;
    FlowerHead(p, at + QPointF(0, -radius), radius,
               {QColor(220, 232, 200), QColor(255, 255, 250), 1.0, 60, true, QColor(240, 222, 214), false}, rng);
}

void YellowMelilotHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // An angle of -92 leans two degrees left of upright, while the racemes with -85 or -75 lean to
    // the right.
    Raceme(p, at, -92, size * 1.1, size * 0.12, 24, {QColor(248, 212, 40), QColor(244, 206, 34), QColor(230, 190, 30)},
           RacemeKind::Loose, rng);
}

void KidneyVetchHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // The heads come in pairs.
    WoollyHead(p, at + QPointF(-size * 0.22, -size * 0.3), size * 0.36, QColor(246, 200, 40), rng);
    // The second head is a little smaller and lower. The centres are 0.44 of the size apart
    // across, less than the two radii together (0.70), so this one partly covers the first.
    WoollyHead(p, at + QPointF(size * 0.22, -size * 0.26), size * 0.34, QColor(246, 196, 36), rng);
}

void BirdsFootHead(QPainter& p, QPointF at, double size, Random& rng)
{
    const QPointF top = at + QPointF(0, -size * 0.2);
    Peduncle(p, at, top, size * 0.04);
    // Yellow flowers, the buds and keels flushed red.
    Umbel(p, top, size * 0.5, 5, 150, {QColor(250, 200, 28), QColor(248, 190, 24), QColor(222, 100, 36)}, rng);
}

void SainfoinHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // The trailing true belongs to PeaColours and asks for veins on the standard.
    Raceme(p, at, -90, size * 1.0, size * 0.2, 34, {QColor(242, 140, 172), QColor(236, 120, 160), QColor(226, 110, 150), true},
           RacemeKind::Conical, rng);
}

void LucerneHead(QPainter& p, QPointF at, double size, Random& rng)
{
    Raceme(p, at, -88, size * 0.45, size * 0.22, 14, {QColor(124, 72, 184), QColor(146, 96, 204), QColor(96, 60, 150), true},
           RacemeKind::Dense, rng);
}

void BlackMedickHead(QPainter& p, QPointF at, double size, Random& rng)
{
    const double radius = size * 0.17;
    FlowerHead(p, at + QPointF(0, -radius), radius,
               {QColor(232, 212, 70), QColor(246, 214, 16), 1.1, 34, false, {}, false}, rng);
    // Ripe black pods on an older head nearby.
    p.setPen(Qt::NoPen);
    // The pods are filled without an outline. Pen and brush stay set on the painter after this
    // function returns, so whatever is drawn next has to choose its own.
    p.setBrush(QColor(30, 30, 26));
    for (int i = 0; i < 8; ++i) {
        // At size 400 the radius is 68, so the pods gather around a point 140 to the right of the
        // stalk end, scattered by up to 34 each way.
        p.drawEllipse(at + QPointF(size * 0.35 + Uniform(rng, -1, 1) * radius * 0.5, Uniform(rng, -1, 1) * radius * 0.5),
                      radius * 0.28, radius * 0.22);
    }
}

void ZigzagCloverHead(QPainter& p, QPointF at, double size, Random& rng)
{
    // A short stalk lifts the head clear of the leaves.
    const QPointF top = at + QPointF(0, -size * 0.25);
    Peduncle(p, at, top, size * 0.04);
    // The stalk and this offset add up to 0.67 of the size above the stalk end. The offset of 0.42
    // is just under the radius of 0.44, so the head overlaps the stalk tip and no gap shows.
    FlowerHead(p, top + QPointF(0, -size * 0.42), size * 0.44,
               {QColor(226, 170, 210), QColor(176, 40, 150), 1.0, 80, false, {}, false}, rng);
}

void AlsikeHead(QPainter& p, QPointF at, double size, Random& rng)
{
    const double radius = size * 0.42;
    FlowerHead(p, at + QPointF(0, -radius), radius,
               {QColor(236, 236, 226), QColor(255, 250, 250), 1.0, 64, false, QColor(232, 140, 168), false}, rng);
}

void WhiteMelilotHead(QPainter& p, QPointF at, double size, Random& rng)
{
    Raceme(p, at, -92, size * 1.1, size * 0.12, 26, {QColor(252, 252, 246), QColor(246, 248, 240), QColor(230, 236, 220)},
           RacemeKind::Loose, rng);
}

void BushVetchHead(QPainter& p, QPointF at, double size, Random& rng)
{
    Raceme(p, at, -80, size * 0.3, size * 0.34, 4, {QColor(146, 96, 160), QColor(156, 116, 178), QColor(176, 156, 190), true},
           RacemeKind::Few, rng);
}

void TuftedVetchHead(QPainter& p, QPointF at, double size, Random& rng)
{
    Raceme(p, at, -75, size * 0.95, size * 0.16, 26, {QColor(112, 92, 208), QColor(124, 104, 220), QColor(96, 80, 184)},
           RacemeKind::OneSided, rng);
}

void SickleMedickHead(QPainter& p, QPointF at, double size, Random& rng)
{
    Raceme(p, at, -88, size * 0.34, size * 0.2, 12, {QColor(248, 204, 32), QColor(244, 196, 28), QColor(226, 176, 24)},
           RacemeKind::Dense, rng);
    // The pod starts slightly below and to the right of the stalk end and points 20 degrees above
    // the horizontal, beside the flowers.
    SicklePod(p, at + QPointF(size * 0.2, size * 0.05), -20, size * 0.25);
}

// In catalogue order.
const std::array<Species, SpeciesCount> Catalogue = {{
    {CrownVetchHead, CrownVetchLeaf, Habit::Scrambling, 1.4},
    {RedCloverHead, CloverLeaf, Habit::Erect, 1.1},
    {VetchlingHead, VetchlingLeaf, Habit::Scrambling, 1.1},
    {CrimsonCloverHead, CrimsonCloverLeaf, Habit::Erect, 1.1},
    {SmallTrefoilHead, SmallTrefoilLeaf, Habit::Creeping, 0.6},
    {WhiteCloverHead, WhiteCloverLeaf, Habit::Creeping, 1.0},
    {YellowMelilotHead, MelilotLeaf, Habit::Tall, 1.2},
    {KidneyVetchHead, KidneyVetchLeaf, Habit::Erect, 1.0},
    {BirdsFootHead, BirdsFootLeaf, Habit::Erect, 1.0},
    {SainfoinHead, SainfoinLeaf, Habit::Erect, 1.2},
    {LucerneHead, LucerneLeaf, Habit::Erect, 1.1},
    {BlackMedickHead, BlackMedickLeaf, Habit::Creeping, 0.7},
    {ZigzagCloverHead, ZigzagCloverLeaf, Habit::Erect, 1.0, true},
    {AlsikeHead, AlsikeLeaf, Habit::Erect, 1.0},
    {WhiteMelilotHead, MelilotLeaf, Habit::Tall, 1.2},
    {BushVetchHead, BushVetchLeaf, Habit::Scrambling, 1.0},
    {TuftedVetchHead, TuftedVetchLeaf, Habit::Scrambling, 1.1},
    {SickleMedickHead, SickleMedickLeaf, Habit::Erect, 1.0},
}};

// Backgrounds --------------------------------------------------------------

void Meadow(QPainter& p, QSizeF frame, Random& rng)
{
    QLinearGradient sky(0, 0, 0, frame.height());
    sky.setColorAt(0.0, QColor(226, 236, 242));
    sky.setColorAt(0.75, QColor(240, 240, 226));
    sky.setColorAt(1.0, QColor(196, 214, 160));
    p.fillRect(QRectF(QPointF(0, 0), frame), sky);
    // Blades of grass along the ground.
    const double ground = frame.height() * 0.94;
    // Each blade takes two numbers from rng, so the frame's width decides how far the sequence has
    // moved on before the plant is drawn. A frame 1000 wide has 112 blades.
    for (double x = 0; x < frame.width(); x += 9) {
        const double height = Uniform(rng, 20, 70);
        p.setPen(QPen(QColor(120, 150, 80, 120), 3, Qt::SolidLine, Qt::RoundCap));
        // Blades are rooted at the bottom edge. In a frame 1000 high their tips lie between 905
        // and 930.
        p.drawLine(QPointF(x, frame.height()), QPointF(x + Uniform(rng, -12, 12), ground - height * 0.5));
    }
}

void Paper(QPainter& p, QSizeF frame)
{
    p.fillRect(QRectF(QPointF(0, 0), frame), QColor(246, 241, 228));
    // The tint begins at 0.6 of this radius, which is 0.42 of the longer side. In a frame of 1000
    // by 1333 the paper stays plain up to about 560 units from the centre.
    QRadialGradient edge(QPointF(frame.width() / 2, frame.height() / 2), std::max(frame.width(), frame.height()) * 0.7);
    edge.setColorAt(0.6, QColor(0, 0, 0, 0));
    edge.setColorAt(1.0, QColor(120, 90, 40, 50));
    p.fillRect(QRectF(QPointF(0, 0), frame), edge);
}

// Views --------------------------------------------------------------------

// One stem from `base` to `top` with leaves at its nodes and a head at its tip.
void Shoot(QPainter& p, const Species& species, QPointF base, QPointF top, double leafSize, int nodes, Random& rng)
{
    QPainterPath stem;
    stem.moveTo(base);
    std::vector<QPointF> nodePoints;
    for (int i = 1; i <= nodes; ++i) {
        // Dividing by nodes + 1 keeps leaves off both ends of the stem: three nodes fall at 0.25,
        // 0.5 and 0.75.
        const double t = static_cast<double>(i) / (nodes + 1);
        QPointF node = base + (top - base) * t;
        if (species.zigzag) {
            // Odd nodes move left and even ones right. With a leaf size of 260 each is shifted by
            // about 31 units.
            node += QPointF((i % 2 == 0 ? 1 : -1) * leafSize * 0.12, 0);
        } else {
            // As t stays below 1, the sine is positive throughout, so the stem bows gently to the
            // right and most strongly near its middle.
            node += QPointF(std::sin(t * 3.0) * leafSize * 0.1, 0);
        }
        // Kept so that the leaves can be painted after the whole stem and lie on top of it.
        nodePoints.push_back(node);
        stem.lineTo(node);
    }
    stem.lineTo(top);
    Stem(p, stem, leafSize * 0.045, Foliage);
    for (std::size_t i = 0; i < nodePoints.size(); ++i) {
        const int side = i % 2 == 0 ? 1 : -1;
        const double angle = side > 0 ? Uniform(rng, -40, -15) : Uniform(rng, -165, -140);
        // Leaves shrink towards the top: with three nodes the factors are 1, about 0.92 and about
        // 0.83. With no nodes the loop does not run, so nothing is divided by zero.
        PaintLeaf(p, species.leaf, nodePoints[i], angle, leafSize * (1.0 - 0.25 * static_cast<double>(i) / nodes));
    }
    species.head(p, top, leafSize * species.headScale, rng);
}

void WholePlant(QPainter& p, const Species& species, QSizeF frame, Random& rng)
{
    Meadow(p, frame, rng);
    const double w = frame.width();
    const double h = frame.height();
    const double ground = h * 0.97;
    const double leafSize = std::min(w, h) * 0.26;
    // A frame 1000 wide has a leaf size of 260 and gets two shoots (1000 / 416 is 2.4). One 2400
    // wide would get five and is held to four.
    const int shoots = std::clamp(static_cast<int>(w / (leafSize * 1.6)), 1, 4);
    for (int i = 0; i < shoots; ++i) {
        // Each shoot stands in the middle of an equal strip, moved by up to 5 percent of the
        // width: two shoots in a 1000 wide frame start from 250 and 750.
        const double x = w * (i + 0.5) / shoots + Uniform(rng, -0.05, 0.05) * w;
        switch (species.habit) {
        case Habit::Creeping: {
            // A runner along the ground sends up leaves and flower stalks.
            QPainterPath runner;
            runner.moveTo(x - leafSize, ground - 10);
            runner.quadTo(x, ground - 30, x + leafSize, ground - 12);
            Stem(p, runner, leafSize * 0.04, Foliage);
            for (int k = 0; k < 3; ++k) {
                // The nodes lie at 0.2, 0.5 and 0.8 of the runner. The flower stalk below also
                // rises from 0.5, sharing the middle node.
                const QPointF node = runner.pointAtPercent(0.2 + 0.3 * k);
                const QPointF leafTop = node + QPointF(Uniform(rng, -0.2, 0.2) * leafSize, -h * Uniform(rng, 0.25, 0.4));
                QPainterPath stalk;
                stalk.moveTo(node);
                // The control point is straight above the node, so the stalk leaves the runner
                // vertically and bends only further up.
                stalk.quadTo(node + QPointF(0, -h * 0.15), leafTop);
                Stem(p, stalk, leafSize * 0.025, Foliage);
                PaintLeaf(p, species.leaf, leafTop, Uniform(rng, -120, -60), leafSize * 0.8);
            }
            // Measured from the top of the frame, which puts the flower above the leaf tops, as
            // those rise at most 0.4 of the height from the runner.
            const QPointF headTop(x + Uniform(rng, -0.3, 0.3) * leafSize, h * Uniform(rng, 0.22, 0.32));
            QPainterPath stalk;
            stalk.moveTo(runner.pointAtPercent(0.5));
            stalk.quadTo(QPointF(x, h * 0.6), headTop);
            Stem(p, stalk, leafSize * 0.03, Foliage);
            species.head(p, headTop, leafSize * species.headScale, rng);
            break;
        }
        case Habit::Scrambling:
        case Habit::Erect:
        case Habit::Tall: {
            // Half of this is the largest sideways shift as a share of the width: up to 125 units
            // for a scrambling plant in a 1000 wide frame, 40 for the others.
            const double lean = species.habit == Habit::Scrambling ? 0.25 : 0.08;
            const double topY = species.habit == Habit::Tall ? h * 0.25 : h * 0.32;
            const QPointF top(x + Uniform(rng, -lean, lean) * w * 0.5, topY);
            Shoot(p, species, QPointF(x, ground), top, leafSize, species.habit == Habit::Tall ? 4 : 3, rng);
            if (species.habit != Habit::Erect) {
                // A side shoot with a second flower head.
                const QPointF fork = QPointF(x, ground) + (top - QPointF(x, ground)) * 0.45;
                // Side shoots go right for even shoots and left for odd ones.
                const QPointF sideTop = fork + QPointF((i % 2 == 0 ? 1 : -1) * leafSize * 0.9, -h * 0.22);
                // Shoot derives the head, leaves and stem width from the leaf size, so 0.8 makes
                // the whole side shoot smaller.
                Shoot(p, species, fork, sideTop, leafSize * 0.8, 1, rng);
            }
            break;
        }
        }
    }
}

void CloseUp(QPainter& p, const Species& species, QSizeF frame, SpeciesIndex index, Random& rng)
{
    const double w = frame.width();
    const double h = frame.height();
    // The seed comes from the species and not from rng, so the backdrop leaves the random sequence
    // for the flower untouched. The casts drop any fraction of a unit, and drawing into the full
    // frame rectangle stretches the image back over it.
    const QImage behind = drawing::Greenery(QSize(static_cast<int>(w), static_cast<int>(h)),
                                            static_cast<std::uint32_t>(100 + index),
                                            {QColor(70, 100, 60), QColor(130, 170, 100), QColor(220, 232, 180), 0.5});
    p.drawImage(QRectF(QPointF(0, 0), frame), behind);
    const double size = std::min(w, h) * 0.62;
    // Heads grow upwards from this point, so it lies below the middle. In a 1000 by 1000 frame the
    // size is 620 and the stalk ends at y = 686.
    const QPointF at(w * 0.5, h * 0.5 + size * 0.3);
    QPainterPath stalk;
    stalk.moveTo(w * 0.45, h);
    stalk.quadTo(w * 0.5, h * 0.8, at.x(), at.y());
    Stem(p, stalk, size * 0.05, Foliage);
    PaintLeaf(p, species.leaf, QPointF(w * 0.47, h * 0.88), -150, size * 0.75);
    // The size is passed without headScale, which matters only beside leaves. Here the head should
    // fill the picture whatever the species.
    species.head(p, at, size, rng);
}

void LeafPlate(QPainter& p, const Species& species, QSizeF frame)
{
    Paper(p, frame);
    const double w = frame.width();
    const double h = frame.height();
    const double size = std::min(w, h) * 0.72;
    const QPointF foot(w * 0.5, h * 0.92);
    // A soft shadow under the leaf, as if lying on the page.
    p.save();
    // The shadow is the same leaf drawn faintly, in its own colours, a little down and to the
    // right. The restore below undoes both the shift and the opacity before the real leaf is
    // painted over it.
    p.translate(6, 8);
    p.setOpacity(0.18);
    PaintLeaf(p, species.leaf, foot, -90, size);
    p.restore();
    PaintLeaf(p, species.leaf, foot, -90, size);
}

} // namespace

// Both sides of size must be positive, because the frame is found by dividing by a scale taken
// from the shorter one. The species indexes the catalogue without a range check.
QImage Illustration(SpeciesIndex species, View view, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a frame whose shorter side is 1000 units, whatever the pixel size.
    const double scale = std::min(size.width(), size.height()) / 1000.0;
    p.scale(scale, scale);
    // A picture of 480 by 640 has a scale of 0.48 and a frame of 1000 by about 1333, so lengths in
    // the views do not depend on the resolution.
    const QSizeF frame(size.width() / scale, size.height() / scale);
    // Three views per species give every pair its own seed: species 1 with FlowerHead gives 3 + 1
    // + 1 = 5. Reordering View or the catalogue would change the pictures.
    Random rng(static_cast<std::uint32_t>(species * 3 + static_cast<int>(view) + 1));
    const Species& art = Catalogue[static_cast<std::size_t>(species)];
    switch (view) {
    case View::WholePlant: WholePlant(p, art, frame, rng); break;
    case View::FlowerHead: CloseUp(p, art, frame, species, rng); break;
    case View::Leaf: LeafPlate(p, art, frame); break;
    }
    // Painting is finished before the image is returned, so no painter is active on it when the
    // caller receives it.
    p.end();
    return image;
}

} // namespace zelanor::demo
