// SPDX-License-Identifier: GPL-3.0-or-later

// Writes small JPEG files of every kind the loader handles into a folder, as
// the fuzzer's starting corpus.
//
// Usage: make_seed_corpus <folder>

#include "support/JpegFixtures.h"

#include <QDir>

#include <cstdio>

using namespace zelanor::fixtures;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto colours = [](int x, int y) { return qRgb(x * 8 % 256, y * 8 % 256, (x + y) * 4 % 256); };

    struct Seed { const char* name; JpegRecipe recipe; };
    std::vector<Seed> seeds;
    const auto add = [&](const char* name, auto change) {
        JpegRecipe recipe;
        recipe.width = 33;
        recipe.height = 25;
        change(recipe);
        seeds.push_back({name, recipe});
    };
    add("baseline", [](JpegRecipe&) {});
    add("gray", [](JpegRecipe& s) { s.colour = JpegColour::Gray; });
    add("cmyk", [](JpegRecipe& s) { s.colour = JpegColour::Cmyk; });
    add("ycck", [](JpegRecipe& s) { s.colour = JpegColour::Ycck; });
    add("progressive", [](JpegRecipe& s) { s.progressive = true; });
    add("arithmetic", [](JpegRecipe& s) { s.arithmetic = true; });
    add("progressive-arithmetic", [](JpegRecipe& s) { s.progressive = s.arithmetic = true; });
    add("restarts", [](JpegRecipe& s) { s.restartInterval = 1; });
    add("exif-rotated", [](JpegRecipe& s) { s.exifOrientation = 6; });
    add("gray-progressive", [](JpegRecipe& s) { s.colour = JpegColour::Gray; s.progressive = true; });
    add("low-quality", [](JpegRecipe& s) { s.quality = 20; s.width = 200; s.height = 150; });

    for (const Seed& seed : seeds) {
        const QString path = folder.filePath(QString::fromLatin1(seed.name) + QStringLiteral(".jpg"));
        if (!WriteFile(path, WriteJpeg(seed.recipe, colours))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
