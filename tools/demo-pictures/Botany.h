// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Parts of a legume plant drawn in the style of a simple field-guide plate.
// Angles are in degrees, 0 pointing right and -90 straight up; sizes are in
// the painter's logical units.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>

#include <random>

namespace zelanor::demo {

using Random = std::mt19937;

double Uniform(Random& rng, double from, double to);
QPointF Towards(QPointF from, double angle, double distance);

enum class LeafletShape { Oval, Obovate, Lanceolate, Linear, Round };

struct LeafletStyle {
    LeafletShape shape = LeafletShape::Oval;
    double widthRatio = 0.5;        // width over length
    QColor colour{70, 120, 50};
    bool toothed = false;           // fine teeth on the outer part
    bool watermark = false;         // a pale crescent across the blade
    bool hairy = false;             // silvery sheen
};

void Stem(QPainter& p, const QPainterPath& path, double width, const QColor& colour);
void Leaflet(QPainter& p, QPointF base, double angle, double length, const LeafletStyle& style);

// Three leaflets at the end of a leaf stalk; `middleStalked` gives the middle
// one its own little stalk, as in medicks and melilots. `basalPair` adds two
// more leaflets at the foot of the stalk, as in bird's-foot trefoil.
void Trifoliate(QPainter& p, QPointF at, double angle, double size, const LeafletStyle& style,
                bool middleStalked, bool basalPair = false);

enum class LeafEnd { Leaflet, Tendril, Point };

// A feather of leaflet pairs along a midrib.
void Pinnate(QPainter& p, QPointF at, double angle, double length, int pairs, const LeafletStyle& style,
             LeafEnd end, double terminalScale = 1.0);

// A leaf of one narrow pair with a tendril and arrow-shaped stipules (vetchlings).
void PairWithTendril(QPainter& p, QPointF at, double angle, double size, const LeafletStyle& style);

struct PeaColours {
    QColor standard;
    QColor wings;
    QColor keel;
    bool veined = false; // darker lines on the standard
};

// One pea flower seen from the side, its stalk end at `at`, opening towards `angle`.
void PeaFlower(QPainter& p, QPointF at, double angle, double size, const PeaColours& colours);

// A dense round or elongated head of small tubular flowers (clovers, medicks).
struct HeadStyle {
    QColor base;       // colour near the middle of the head
    QColor tips;       // colour of the flower tips
    double elongation = 1.0; // height over width
    int florets = 60;
    bool withered = false;   // a fringe of drooping brownish flowers below
    QColor lowerTips;        // tips in the lower part, when they differ
    bool hairy = false;
};
void FlowerHead(QPainter& p, QPointF centre, double radius, const HeadStyle& style, Random& rng);

enum class RacemeKind { Loose, Dense, OneSided, Conical, Few };

// Flowers along an axis from `base` towards `angle`.
void Raceme(QPainter& p, QPointF base, double angle, double length, double flowerSize, int flowers,
            const PeaColours& colours, RacemeKind kind, Random& rng);

// Flowers radiating from the top of a stalk like the spokes of a crown.
void Umbel(QPainter& p, QPointF top, double flowerSize, int flowers, double spread, const PeaColours& colours,
           Random& rng);

// Woolly calyces with yellow flower tips in a round head over a fingered bract.
void WoollyHead(QPainter& p, QPointF centre, double radius, const QColor& petals, Random& rng);

// Seed pods.
void SpiralPod(QPainter& p, QPointF at, double size);
void SicklePod(QPainter& p, QPointF at, double angle, double size);
void StraightPods(QPainter& p, QPointF at, double angle, double size, int count);

} // namespace zelanor::demo
