// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A photograph's colours turned into sRGB as it is put in. The quiz, like
// most programs, shows a picture's pixels as sRGB whatever profile the file
// names, so a photograph from a phone in Display P3 or a camera in Adobe RGB
// would show other colours than the teacher saw; converted once here, with
// Qt's colour transforms, its JPEG needs no profile.

#include <QByteArray>
#include <QColorSpace>
#include <QImage>

namespace zelanor::photos {

// The colour space an embedded ICC profile describes; not valid when there is
// no profile or Qt cannot use it, and the pixels are then taken as sRGB.
QColorSpace ColourSpaceOfProfile(const QByteArray& iccProfile);

// Whether pixels in `space` show other colours than the same pixels in sRGB.
bool NeedsSrgbConversion(const QColorSpace& space);

// The image's pixels in sRGB, converted from the colour space it carries.
QImage InSrgb(QImage image);

} // namespace zelanor::photos
