// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Turns a picture file, or JPEG data held in memory, into the pixels a view
// draws. Decoding may reduce the resolution as far as the drawn size allows,
// so a 48 MP photograph never sits in memory at full size; the picture's own
// upright size is kept beside the pixels, since the views' scaling goes by it.

#include "picture/Fitting.h"
#include "picture/PictureFile.h"

#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>

namespace zelanor::picture {

struct Picture {
    // At the size the view draws; null when the picture draws to nothing
    // (a sliver thinner than a pixel once shrunk).
    QImage pixels;
    QSize naturalSize;   // the picture's upright size in pixels
    bool isNull() const { return pixels.isNull(); }
};

struct LoadResult {
    Picture picture;
    QString error;  // the text shown to the user; empty when the load succeeded
    bool ok() const { return error.isEmpty(); }
};

// Where and how the picture will be drawn: the view's size in device pixels
// and its scaling. A load returns the pixels at exactly the size the view
// draws (DrawnRect's size), decoded at the smallest DCT scale that covers it;
// the enlarged picture loads again with the screen's available size. An
// empty view size asks for the full resolution, up to 32 megapixels.
struct DrawTarget {
    QSize viewSize;
    ViewFit fit;
};

// The size a picture of `naturalSize` comes at for `target`: its drawn
// rectangle's size, or its own size for an empty view.
QSize DrawnSize(QSize naturalSize, const DrawTarget& target);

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

// The picture's pixels at exactly `deviceSize`: smoothly for proportional
// views, without smoothing for stretched ones, never enlarged beyond what the
// caller asked for.
QImage PixelsForDrawing(const Picture& picture, QSize deviceSize, Scaling scaling);

} // namespace zelanor::picture
