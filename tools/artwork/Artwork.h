// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

namespace zelanor::artwork {

// The quiz window's background: a falcon against greenery on the left, the
// yellow field in two diagonal bands on the right. 963 x 584.
QImage Background();

// The start cover's portrait: a falcon's head and shoulders against greenery. 1488 x 1984.
QImage CoverPortrait();

// The yellow field: strong yellow above a diagonal, pale yellow below. 181 x 269, 24-bit.
QImage CoverTexture();

// The program's icon at any size: a falcon's head on the yellow field.
QImage Icon(int size);

// The window icon: the 32 x 32 icon reduced to sixteen colours.
QImage WindowIcon();

// The side panel of the Windows installer's first and last pages: the cover
// portrait's falcon, 164 x 314, 24-bit.
QImage InstallerPanel();

} // namespace zelanor::artwork
