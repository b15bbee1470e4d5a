// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A photo set checked whole before anything is written: the archive (see
// SetArchive.h), then each photograph as one put in by hand (see
// PhotoSource.h), so that a set that passes is ready to go into its places.

#include "quiz/PicturePlaces.h"
#include "sets/SetArchive.h"
#include "sets/SetErrors.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zelanor::photos {

struct SetPhoto {
    PicturePlace place;
    QByteArray jpeg;  // ready for its place
};

struct CheckedSet {
    QString name;   // the set's file name, for the note of what it changed
    QString error;  // why the set cannot go in
    std::vector<SetPhoto> photos;
    std::vector<SetLeftOut> leftOut;  // files that look like photographs but go into no place
    bool ok() const { return error.isEmpty(); }
};

CheckedSet CheckSet(const QString& setPath, const SetLimits& limits = {});
// The same checks of a set already in memory, named `name`.
CheckedSet CheckSetData(const QByteArray& data, const QString& name, const SetLimits& limits = {});

} // namespace zelanor::photos
