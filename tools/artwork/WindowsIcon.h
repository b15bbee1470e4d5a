// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace zelanor::artwork {

// Writes square pictures of 1 to 256 pixels as a Windows icon file (.ico),
// each stored as PNG, which Windows reads since Vista and which keeps the
// 256-pixel picture small. Explorer and the taskbar pick the size they need.
// Prints the reason and returns false when it cannot.
bool SaveWindowsIcon(const QList<QImage>& pictures, const QString& path);

} // namespace zelanor::artwork
