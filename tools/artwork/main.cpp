// SPDX-License-Identifier: GPL-3.0-or-later

// Draws the program's own artwork.
//   zelanor_artwork resources <folder>  the four pictures compiled into the program
//   zelanor_artwork icons <folder>      the launcher icon as <folder>/<n>x<n>/apps/zelanor.png
//   zelanor_artwork windows <folder>    the Windows program's icon, <folder>/zelanor.ico, and
//                                       the side panel of its installer, <folder>/installer-panel.bmp

#include "tools/artwork/Artwork.h"
#include "tools/artwork/IndexedPng.h"
#include "tools/artwork/WindowsIcon.h"
#include "tools/common/SaveImage.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

constexpr int IconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// The sizes Explorer, the Start menu and the taskbar ask a Windows icon for.
constexpr int WindowsIconSizes[] = {16, 24, 32, 48, 64, 256};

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

bool WriteWindowsArtwork(const QString& folder)
{
    using namespace zelanor;
    QList<QImage> pictures;
    for (const int size : WindowsIconSizes) {
        pictures.append(artwork::Icon(size));
    }
    return artwork::SaveWindowsIcon(pictures, folder + "/zelanor.ico")
        && drawing::SaveImage(artwork::InstallerPanel(), folder + "/installer-panel.bmp");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == "resources") {
        return WriteResources(args[2]) ? 0 : 1;
    }
    if (args.size() == 3 && args[1] == "icons") {
        return WriteIcons(args[2]) ? 0 : 1;
    }
    if (args.size() == 3 && args[1] == "windows") {
        return WriteWindowsArtwork(args[2]) ? 0 : 1;
    }
    std::fprintf(stderr, "usage: zelanor_artwork resources|icons|windows <folder>\n");
    return 2;
}
