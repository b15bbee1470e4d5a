// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QString>

namespace zelanor::artwork {

// Writes an indexed picture of at most sixteen colours as a PNG with four bits
// a pixel (Qt's own writer always uses eight). Prints the reason and returns
// false when it cannot.
bool SavePng16Colours(const QImage& indexed, const QString& path);

} // namespace zelanor::artwork
