// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A teacher's photograph that another picture replaces is never lost: it is
// copied into the folder "Nahrazené fotografie" beside obr/ before the place
// is written, named after its place and the time it was replaced, e.g.
// "obr-2-12 2026-12-16 21.40.05.jpg" (with " 2", " 3"... when that name is
// taken). The newest one of a place can be put back; putting it back keeps
// the photograph it replaces the same way, and takes it out of the folder.

#include "quiz/PicturePlaces.h"

#include <QByteArray>
#include <QString>

namespace zelanor::photos {

// "<folder>/Nahrazené fotografie"
QString ReplacedPhotosFolder(const QString& folder);

// The newest kept photograph of `place` (with the system's separators);
// empty when there is none.
QString NewestReplaced(const QString& folder, PicturePlace place);

// Copies `photo`, the content of the place's file, into the folder of
// replaced photographs under a new name; returns that file (with the
// system's separators). `error` tells why it could not.
QString KeepReplaced(const QString& folder, PicturePlace place, const QByteArray& photo, QString& error);

// Puts NewestReplaced back into the place. Returns the error text, empty on success.
QString PutBackReplaced(const QString& folder, PicturePlace place);

} // namespace zelanor::photos
