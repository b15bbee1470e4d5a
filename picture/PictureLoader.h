// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Turns a picture file, or JPEG data held in memory, into the pixels a view
// draws. Decoding may reduce the resolution as far as the drawn size allows,
// so a 48 MP photograph never sits in memory at full size; the picture's own
// upright size is kept beside the pixels, since the views' scaling goes by it.

#include "picture/Picture.h"
#include "picture/PictureFile.h"

#include <QByteArrayView>
#include <QString>

namespace zelanor::picture {

// Chooses the decoder by the file's extension: ".jpg" is JPEG, ".bmp" a
// bitmap through Qt. Reads Qt resources (":/...") as well as files; of files
// only regular ones are opened. Turns a photograph upright by its EXIF
// orientation.
LoadResult LoadPictureFile(const QString& path, const DrawTarget& target);

// LoadPictureFile in two steps, for callers that look at the opened file
// before decoding it: OpenPictureFile checks the extension and opens the file
// (`error` tells why it could not), DecodeOpenedPicture decodes it.
struct OpenedPicture {
    QString path;
    QString error;
    bool jpeg = false;
    OpenedFile file;  // empty for a Qt resource
    bool ok() const { return error.isEmpty(); }
};
OpenedPicture OpenPictureFile(const QString& path);
LoadResult DecodeOpenedPicture(const OpenedPicture& opened, const DrawTarget& target);

// The same for JPEG data held in memory, such as the embedded pictures.
LoadResult DecodeJpeg(QByteArrayView data, const DrawTarget& target);

} // namespace zelanor::picture
