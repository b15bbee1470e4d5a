// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's own artwork.
//   zelanor_artwork resources <folder>  the four pictures compiled into the program
//   zelanor_artwork icons <folder>      the launcher icon as <folder>/<n>x<n>/apps/zelanor.png

#include "tools/artwork/Artwork.h"
#include "tools/artwork/IndexedPng.h"
#include "tools/common/SaveImage.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool WriteResources(const QString& folder)
{
    using namespace zelanor;
    return drawing::SaveImage(artwork::Background(), folder + "/background.jpg", {.quality = 92})
        && drawing::SaveImage(artwork::CoverPortrait(), folder + "/cover-portrait.jpg", {.quality = 90})
        && drawing::SaveImage(artwork::CoverTexture(), folder + "/cover-texture.bmp")
        && artwork::SavePng16Colours(artwork::WindowIcon(), folder + "/icon.png");
}

bool WriteIcons(const QString& folder)
{
    for (const int size : IconSizes) {
        const QString path = QStringLiteral("%1/%2x%2/apps/zelanor.png").arg(folder).arg(size);
        if (!zelanor::drawing::SaveImage(zelanor::artwork::Icon(size), path)) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != "resources" && args[1] != "icons")) {
        std::fprintf(stderr, "usage: zelanor_artwork resources|icons <folder>\n");
        return 2;
    }
    const bool written = args[1] == "resources" ? WriteResources(args[2]) : WriteIcons(args[2]);
    return written ? 0 : 1;
}
