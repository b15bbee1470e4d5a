// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

namespace zelanor::drawing {

struct SaveOptions {
    int quality = 90;           // JPEG only
    bool progressive = false;   // JPEG only
};

// Writes the picture in the format its extension names, creating the folder
// first. Prints the reason and returns false when it cannot.
bool SaveImage(const QImage& image, const QString& path, const SaveOptions& options = {});

} // namespace zelanor::drawing
