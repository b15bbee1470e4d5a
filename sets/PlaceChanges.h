// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Changing many places of a teacher's folder in one step, as a photo set
// does: either every place changes or none. The new files are written whole
// into a hidden folder inside the teacher's folder first (so a full disk
// stops there), the teacher's photographs they replace are kept as one put in
// by hand keeps them (see ReplacedPhotos.h), and only then are the files
// swapped in by renames, which need no room; a rename that fails puts back
// those done before it.

#include "quiz/PicturePlaces.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace zelanor::photos {

struct PlaceChange {
    PicturePlace place;
    std::optional<QByteArray> bytes;  // none: the place is left without a file
};

// What a changed place held before.
struct PlaceBefore {
    PicturePlace place;
    enum Kind { NoFile, DemoDrawing, Kept } kind = NoFile;
    QString kept;  // for Kept, the kept file (with the system's separators)
};

// A note of what the changes replaced, written at `path` with the
// content `text` makes, just before the swap and as part of the one step.
struct ChangeNote {
    QString path;
    std::function<QByteArray(const std::vector<PlaceBefore>&)> text;
};

// Makes the changes whose place holds something else now; `before` tells
// what each changed place held. The text of what went wrong, empty on
// success; on failure the folder is as it was.
QString ChangePlaces(const QString& folder, const std::vector<PlaceChange>& changes, std::vector<PlaceBefore>& before,
                     const ChangeNote& note = {});

} // namespace zelanor::photos
