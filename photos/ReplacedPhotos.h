// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A teacher's photograph that another picture replaces is never lost: it is
// moved (renamed, in one step) into the folder "Nahrazené fotografie" beside
// obr/, named after its place and the time it was replaced, e.g.
// "obr-2-12 2026-12-16 21.40.05.jpg". The newest one of a place can be put
// back; putting it back keeps the photograph it replaces the same way.

#include "quiz/PicturePlaces.h"

#include <QString>

namespace zelanor::photos {

// "<folder>/Nahrazené fotografie"
QString ReplacedPhotosFolder(const QString& folder);

// The newest kept photograph of `place`; empty when there is none.
QString NewestReplaced(const QString& folder, PicturePlace place);

// Puts NewestReplaced back into the place. Returns the error text, empty on success.
QString PutBackReplaced(const QString& folder, PicturePlace place);

} // namespace zelanor::photos
