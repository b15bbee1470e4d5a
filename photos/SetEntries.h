// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the name of an entry in a photo set is. A set is a zip archive from
// anywhere, so a name never becomes a path: an entry is taken only when its
// name is exactly one of the thirty places' ("obr/2/12.jpg"); a name that
// could climb out of a folder or name another drive makes the whole set
// refused, whatever else it holds.

#include "quiz/PicturePlaces.h"

#include <string_view>

namespace zelanor::photos {

// The readable list a set carries for people; never read back.
inline constexpr std::string_view kSetListName = "seznam.txt";

struct SetEntryName {
    enum Kind {
        Place,         // one of the thirty places, in `place`
        UnknownPlace,  // shaped like a place's name, but the quiz has no such picture
        Unsafe,        // "..", an absolute path, a drive letter or a backslash
        Folder,        // a folder's own entry ("obr/0/"), holding nothing
        Other,         // the list, or anything else the set carries for people
    } kind = Other;
    PicturePlace place;
};

SetEntryName ClassifySetEntry(std::string_view name);

} // namespace zelanor::photos
