// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/TeacherFolder.h"

#include "folder/PlaceFiles.h"
#include "picture/PictureLoader.h"

#include <QFileInfo>

namespace zelanor::photos {

namespace {

// Without a thumbnail to make, a picture is decoded as for a small view:
// enough to find what the quiz would stumble on, at an eighth of the cost.
const QSize kCheckSize(64, 64);

} // namespace

PlaceStatus StatusOfPlace(const QString& folder, PicturePlace place, QSize thumbnailSize)
{
    const QString path = PlacePath(folder, place);
    const picture::DrawTarget target{thumbnailSize.isEmpty() ? kCheckSize : thumbnailSize,
                                     {picture::Scaling::Proportional, false}};
    picture::LoadResult loaded = picture::LoadPictureFile(path, target);
    PlaceStatus status;
    if (!loaded.ok()) {
        const QFileInfo info(path);
        status.state = info.exists() || info.isSymLink() ? PlaceState::Unusable : PlaceState::Missing;
        status.error = std::move(loaded.error);
        return status;
    }
    status.state = HoldsDemoDrawing(path, place) ? PlaceState::DemoDrawing : PlaceState::OwnPhoto;
    if (!thumbnailSize.isEmpty())
        status.thumbnail = std::move(loaded.picture.pixels);
    return status;
}

} // namespace zelanor::photos
