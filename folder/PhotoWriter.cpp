// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/PhotoWriter.h"

#include "folder/PlaceFiles.h"
#include "folder/TeacherFolder.h"
#include "intake/PhotoSource.h"

namespace zelanor::photos {

namespace {

// The shared end of the three public functions below. A failed preparation returns here, before
// the folder is touched; otherwise WriteIntoPlace supplies the error text and, through its last
// argument, where a replaced photograph went.
PutResult PutPrepared(const QString& folder, PicturePlace place, const PreparedPhoto& photo)
{
    PutResult result;
    if (!photo.ok()) {
        result.error = photo.error;
        return result;
    }
    result.error = WriteIntoPlace(folder, place, photo.jpeg, result.keptPrevious);
    return result;
}

} // namespace

PutResult PutPhotoFile(const QString& folder, PicturePlace place, const QString& sourcePath)
{
    return PutPrepared(folder, place, PrepareFile(sourcePath));
}

PutResult PutPhotoImage(const QString& folder, PicturePlace place, const QImage& image, const QString& description)
{
    return PutPrepared(folder, place, PrepareImage(image, description));
}

PutResult RestoreDemo(const QString& folder, PicturePlace place)
{
    // The drawing skips PrepareFile and PrepareImage, so its bytes land unchanged and
    // HoldsDemoDrawing can later recognise them by plain comparison.
    return PutPrepared(folder, place, {DemoPicture(place), {}});
}

} // namespace zelanor::photos
