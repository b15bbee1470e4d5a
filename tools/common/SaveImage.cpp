// SPDX-License-Identifier: GPL-3.0-or-later

#include "tools/common/SaveImage.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

#include <cstdio>

namespace zelanor::drawing {

// Creates the target folder, then lets QImageWriter choose the format from the path's extension.
// Each failing step reports its own reason and stops there.
bool SaveImage(const QImage& image, const QString& path, const SaveOptions& options)
{
    const QFileInfo file(path);
    // mkpath also succeeds when the folder already exists, so repeated runs pass.
    if (!QDir().mkpath(file.absolutePath())) {
        std::fprintf(stderr, "cannot create folder %s\n", qPrintable(file.absolutePath()));
        return false;
    }
    QImageWriter writer(path);
    writer.setQuality(options.quality);
    writer.setProgressiveScanWrite(options.progressive);
    if (!writer.write(image)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace zelanor::drawing
