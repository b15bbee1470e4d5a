// SPDX-License-Identifier: GPL-3.0-or-later

#include "intake/SrgbColours.h"

namespace zelanor::photos {

QColorSpace ColourSpaceOfProfile(const QByteArray& iccProfile)
{
    if (iccProfile.isEmpty())
        return {};
    return QColorSpace::fromIccProfile(iccProfile);
}

bool NeedsSrgbConversion(const QColorSpace& space)
{
    return space.isValid() && space != QColorSpace(QColorSpace::SRgb);
}

QImage InSrgb(QImage image)
{
    if (NeedsSrgbConversion(image.colorSpace()))
        image.convertToColorSpace(QColorSpace::SRgb);
    return image;
}

} // namespace zelanor::photos
