// SPDX-License-Identifier: GPL-3.0-or-later

// Writes small photo sets of every layout the set check meets into a folder,
// as the set fuzzer's starting corpus: a set as the program saves it, sets
// zipped by Finder and Explorer, pictures beside the places, and the layouts
// the check refuses.
//
// Usage: make_set_seeds <folder>

#include "sets/SetArchive.h"
#include "tools/fixtures/JpegFixtures.h"

#include <QDir>

#include <cstdio>
#include <vector>

using namespace zelanor;
using namespace zelanor::fixtures;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_set_seeds <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto halves = [](int x, int) { return x < 24 ? qRgb(0, 255, 0) : qRgb(0, 0, 255); };
    const QByteArray photo = WriteJpeg({.width = 48, .height = 32}, halves);
    const QByteArray other = WriteJpeg({.width = 32, .height = 48, .progressive = true}, halves);
    using Files = std::vector<photos::SetArchiveFile>;
    const std::vector<std::pair<const char*, Files>> seeds = {
        {"saved", {{"obr/0/0.jpg", photo}, {"obr/2/12.jpg", other}, {"seznam.txt", "obr/0/0.jpg\tČičorka pestrá\n"}}},
        {"finder",
         {{"Zelanor/", ""},
          {"Zelanor/obr/0/0.jpg", photo},
          {"Zelanor/.DS_Store", QByteArray("\0\0\0\1Bud1", 8)},
          {"__MACOSX/Zelanor/obr/0/._0.jpg", QByteArray("\0\5\26\7", 4)}}},
        {"explorer", {{"Zelanor/obr/3/8.JPG", photo, true}, {"Zelanor/obr/0/Thumbs.db", "thumbs"}}},
        {"left-out", {{"obr/0/0.jpg", photo}, {"fotky/jetel.jpg", other}, {"obr/7/1.jpg", photo}, {"louka", other, true}}},
        {"two-roots", {{"a/obr/0/0.jpg", photo}, {"b/obr/0/1.jpg", photo}}},
        {"two-spellings", {{"obr/3/8.jpg", photo}, {"obr/3/8.jpeg", photo}}},
        {"climbing-out", {{"obr/0/0.jpg", photo}, {"obr/../../x", "x"}}},
        {"not-a-photo", {{"obr/0/1.jpg", "Jetel luční"}}},
    };
    for (const auto& [name, files] : seeds) {
        const QString path = folder.filePath(QString::fromLatin1(name) + QStringLiteral(".zelanor"));
        if (const QString error = photos::WriteSetArchive(path, files); !error.isEmpty()) {
            std::fprintf(stderr, "%s\n", error.toUtf8().constData());
            return 1;
        }
    }
    return 0;
}
