// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the names of the entries in a photo set mean. A set is a zip archive
// from anywhere, zipped by this program, by hand in Explorer or Finder, or by
// another tool, so a name never becomes a path: an entry goes into a place
// only when its name is one of the thirty places' ("obr/2/12.jpg"), below
// the set's root. A name that could climb out of a folder or name another
// drive makes the whole set refused, whatever else it holds.
//
// The root is the folder that holds obr/: the archive's top, or one folder
// above it, the folder a teacher zipped ("Zelanor/obr/0/0.jpg"). The files
// zip tools add of their own accord (__MACOSX/, ._*, .DS_Store, Thumbs.db,
// desktop.ini) and folders' own entries are passed over; any other file
// that looks like a photograph but goes into no place is named, with why.

#include "quiz/PicturePlaces.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zelanor::photos {

// The readable list a set carries for people; never read back.
inline constexpr std::string_view kSetListName = "seznam.txt";

// "..", an absolute path, a drive letter, a backslash or a NUL.
bool IsUnsafeSetEntry(std::string_view name);

// A folder's own entry ("obr/0/"), or a file a zip tool adds of its own accord.
bool IsPassedOverSetEntry(std::string_view name);

// The root a file's name puts obr/ in: "" for "obr/0/0.jpg", "Zelanor/" for
// "Zelanor/obr/0/0.jpg"; nothing for a file in no obr folder's subfolder.
std::optional<std::string> SetRootOf(std::string_view name);

struct SetEntryName {
    enum Kind {
        Place,         // one of the thirty places, in `place`
        UnknownPlace,  // shaped like a place's name, but the quiz has no such picture
        NotPlaceName,  // in a folder of obr/, but not named as a place is
        OutsideObr,    // anywhere else: the list, or what the set carries for people
    } kind = OutsideObr;
    PicturePlace place;
};

// `name` relative to the set's root; the places' photographs may end in
// .jpg or .jpeg, in any case, as cameras name them.
SetEntryName ClassifySetEntry(std::string_view name);

// Whether a file's name or its first bytes say it is a picture.
bool LooksLikePhotoName(std::string_view name);
bool LooksLikePhotoBytes(std::string_view firstBytes);
inline constexpr std::size_t kPhotoSignatureBytes = 12;

} // namespace zelanor::photos
