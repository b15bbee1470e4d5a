// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Putting a teacher's photograph into a place of the picture folder. The
// photograph is read (JPEG, PNG or anything the installed Qt image plug-ins
// read: of an animation its first frame, of a TIFF its first page), turned
// upright by its EXIF orientation, shrunk so that its long edge is at most
// kMaxLongEdge pixels (PhotoSource.h; never enlarged), flattened onto white
// where it is transparent, turned into sRGB when it carries another colour
// profile (see SrgbColours.h) and written as a JPEG without a profile. A JPEG
// that is already upright, small enough and in sRGB (or names no profile) is
// copied byte for byte. The place's file is replaced in one step: the new
// file is written whole beside it first, so on any failure the old picture
// stays as it was. The source file is only ever read.

#include "quiz/PicturePlaces.h"

#include <QImage>
#include <QString>

namespace zelanor::photos {

struct PutResult {
    // Empty when the photograph is in its place. Otherwise a Czech sentence
    // naming the file and the cause (and, for a phone's HEIC photo, how to
    // get a JPEG instead); nothing was written then.
    QString error;
    // Where the teacher's photograph that was in the place before now lies
    // (see ReplacedPhotos.h); empty when the place held none of theirs.
    QString keptPrevious;
    bool ok() const { return error.isEmpty(); }
};

// The photograph in the file at `sourcePath` into `place` of `folder`.
PutResult PutPhotoFile(const QString& folder, PicturePlace place, const QString& sourcePath);

// A pasted or dropped picture (no file of its own) into `place` of `folder`;
// `description` names it in messages (e.g. "obrázek ze schránky").
PutResult PutPhotoImage(const QString& folder, PicturePlace place, const QImage& image,
                        const QString& description);

// The demo drawing back into `place`; a photograph of the teacher's that was
// there is kept as PutPhotoFile keeps it.
PutResult RestoreDemo(const QString& folder, PicturePlace place);

} // namespace zelanor::photos
