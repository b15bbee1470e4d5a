// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the thirty demo pictures into <folder>/obr/0, obr/2 and obr/3, so the
// quiz can be played without photographs of its own.
//   zelanor_demo_pictures <folder>

#include "quiz/Catalogue.h"
#include "tools/common/SaveImage.h"
#include "tools/demo-pictures/Species.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

using zelanor::Slot;
using zelanor::SpeciesIndex;

struct Special {
    Slot slot;
    SpeciesIndex species;
    QSize size;
    bool progressive = false;
};

// Sizes chosen so that every way a view scales a picture shows up in a game:
// smaller than its view, wide, tall, square, larger than a screen, progressive.
const Special Specials[] = {
    {Slot::Centre, 0, {800, 600}, true},
    {Slot::Centre, 1, {2400, 1600}},
    {Slot::Centre, 3, {600, 900}},
    {Slot::Centre, 4, {300, 200}},
    {Slot::Centre, 5, {1200, 500}},
    {Slot::Centre, 6, {500, 1000}},
    {Slot::Centre, 7, {700, 700}},
    {Slot::Centre, 11, {360, 270}},
    {Slot::Right, 0, {600, 600}},
    {Slot::Right, 9, {450, 800}},
    {Slot::Right, 12, {300, 400}},
    {Slot::Right, 14, {400, 900}},
    {Slot::Right, 16, {1000, 400}},
    {Slot::LowerLeft, 2, {315, 300}},
    {Slot::LowerLeft, 5, {600, 400}},
};

QSize SizeFor(Slot slot, SpeciesIndex species, bool& progressive)
{
    for (const Special& special : Specials) {
        if (special.slot == slot && special.species == species) {
            progressive = special.progressive;
            return special.size;
        }
    }
    progressive = false;
    // Otherwise a common camera shape, upright or lying by turns.
    return species % 2 == 0 ? QSize(480, 640) : QSize(640, 480);
}

zelanor::demo::View ViewFor(Slot slot)
{
    switch (slot) {
    case Slot::Centre: return zelanor::demo::View::WholePlant;
    case Slot::Right: return zelanor::demo::View::FlowerHead;
    case Slot::LowerLeft: return zelanor::demo::View::Leaf;
    }
    return zelanor::demo::View::WholePlant;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zelanor_demo_pictures <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    for (const Slot slot : zelanor::SlotOrder) {
        for (SpeciesIndex species = 0; species < zelanor::SpeciesCount; ++species) {
            if (!zelanor::HasPicture(slot, species)) {
                continue;
            }
            bool progressive = false;
            const QSize size = SizeFor(slot, species, progressive);
            const QImage picture = zelanor::demo::Illustration(species, ViewFor(slot), size);
            const QString path = folder + '/' + QString::fromStdString(zelanor::PicturePath(slot, species));
            if (!zelanor::drawing::SaveImage(picture, path, {.quality = 88, .progressive = progressive})) {
                return 1;
            }
        }
    }
    return 0;
}
