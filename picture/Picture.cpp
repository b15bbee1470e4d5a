// SPDX-License-Identifier: GPL-3.0-or-later

#include "picture/Picture.h"

namespace zelanor::picture {

// Works out the size a picture is drawn at and brings decoded pixels to that size.
QSize DrawnSize(QSize naturalSize, const DrawTarget& target)
{
    return target.viewSize.isEmpty() ? naturalSize : DrawnRect(naturalSize, target.viewSize, target.fit).size();
}

QImage PixelsForDrawing(const Picture& picture, QSize deviceSize, Scaling scaling)
{
    if (picture.isNull() || deviceSize.isEmpty())
        return {};
    // Equal sizes need no scaling, and the returned image shares its pixel data with the picture.
    if (picture.pixels.size() == deviceSize)
        return picture.pixels;
    const auto mode = scaling == Scaling::Stretch ? Qt::FastTransformation : Qt::SmoothTransformation;
    return picture.pixels.scaled(deviceSize, Qt::IgnoreAspectRatio, mode);
}

} // namespace zelanor::picture
