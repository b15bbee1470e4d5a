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

    struct Seed { const char* name; JpegSpec spec; };
    std::vector<Seed> seeds;
    const auto add = [&](const char* name, auto change) {
        JpegSpec spec;
        spec.width = 33;
        spec.height = 25;
        change(spec);
        seeds.push_back({name, spec});
    };
    add("baseline", [](JpegSpec&) {});
    add("gray", [](JpegSpec& s) { s.colour = JpegColour::Gray; });
    add("cmyk", [](JpegSpec& s) { s.colour = JpegColour::Cmyk; });
    add("ycck", [](JpegSpec& s) { s.colour = JpegColour::Ycck; });
    add("progressive", [](JpegSpec& s) { s.progressive = true; });
    add("arithmetic", [](JpegSpec& s) { s.arithmetic = true; });
    add("progressive-arithmetic", [](JpegSpec& s) { s.progressive = s.arithmetic = true; });
    add("restarts", [](JpegSpec& s) { s.restartInterval = 1; });
    add("exif-rotated", [](JpegSpec& s) { s.exifOrientation = 6; });
    add("gray-progressive", [](JpegSpec& s) { s.colour = JpegColour::Gray; s.progressive = true; });
    add("low-quality", [](JpegSpec& s) { s.quality = 20; s.width = 200; s.height = 150; });

    for (const Seed& seed : seeds) {
        const QString path = folder.filePath(QString::fromLatin1(seed.name) + QStringLiteral(".jpg"));
        if (!WriteFile(path, WriteJpeg(seed.spec, colours))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
