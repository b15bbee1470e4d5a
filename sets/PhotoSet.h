// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A photo set: the teacher's own photographs as one file, "<name>.zelanor",
// to pass on to another computer. It is a zip archive holding the obr tree
// exactly as the quiz reads it, plus seznam.txt, which tells people which
// species and picture each file is. Any zip whose entries are the places'
// files is a set, also one a teacher made by hand.
//
// The sets' door. A set is checked whole before anything is written
// (SetCheck.h): its archive through libzip (SetArchive.h), its entries'
// names (SetEntries.h), then each photograph as the intake (intake/) makes
// one ready. Then its photographs go into their places of the teacher's
// folder (folder/) in one step (PlaceChanges.h), with a note beside the kept
// photographs of what each place held, so that one step puts all of it back.
// What goes wrong is told in the texts of SetErrors.h.

#include "sets/PlaceChanges.h"
#include "sets/SetArchive.h"
#include "sets/SetCheck.h"

#include <QString>

#include <vector>

namespace zelanor::photos {

inline constexpr char kSetSuffix[] = ".zelanor";

// Whether `path` names a set file by its ending, in any case.
inline bool IsSetFileName(const QString& path)
{
    return path.endsWith(QLatin1String(kSetSuffix), Qt::CaseInsensitive);
}

// The set's places whose file in `folder` it would change.
std::vector<PicturePlace> PlacesChangedBy(const QString& folder, const CheckedSet& set);

// Puts a checked set's photographs into `folder` in one step. The error
// text, empty on success.
QString ImportSet(const QString& folder, const CheckedSet& set);

// CheckSet then ImportSet: what the command line does. The files the set
// left out go into `leftOut`.
QString ImportSetFile(const QString& setPath, const QString& folder, std::vector<SetLeftOut>* leftOut = nullptr);

// Writes the teacher's own photographs of `folder` (not the demo drawings)
// as a set at `setPath`; `count` tells how many went in. The error text,
// empty on success.
QString ExportSet(const QString& folder, const QString& setPath, int* count = nullptr);

// Whether an import can be put back, and putting the latest one back: each
// place it changed gets what it held before; the set's photographs are kept
// as any replaced photograph is.
bool HasImportToUndo(const QString& folder);
QString UndoImport(const QString& folder);

} // namespace zelanor::photos
