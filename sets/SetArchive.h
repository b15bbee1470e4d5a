// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A photo set's zip archive through libzip. Reading checks the whole
// directory of the archive first (every entry's name, kind, encryption and
// stated size, their number, and which folder holds the set's obr) and only
// then reads the places' photographs, one at a time in bounded chunks, never
// past the size an entry states. Writing lets libzip write the archive beside
// its name and rename it into place, so a set file appears whole or not at
// all.

#include "quiz/PicturePlaces.h"
#include "sets/SetErrors.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace zelanor::photos {

struct SetLimits {
    qint64 maxEntries = 256;
    qint64 maxEntryBytes = qint64(64) << 20;   // a phone's largest photographs, several times over
    qint64 maxTotalBytes = qint64(512) << 20;  // what thirty such may take together
};

// Takes one place's photograph as read from the set; returns why the set
// cannot go in, empty to go on.
using TakeSetPhoto = std::function<QString(PicturePlace, QByteArray)>;

struct SetReading {
    QString error;                     // what is wrong with the set, empty when every photograph was taken
    std::vector<SetLeftOut> leftOut;   // the files that look like photographs but go into no place
};

// Reads the set at `path`, handing each place's photograph to `take` in the
// archive's order.
SetReading ReadSetArchive(const QString& path, const TakeSetPhoto& take, const SetLimits& limits = {});
// The same of a set already in memory; `set` names it in the texts.
SetReading ReadSetArchiveData(const QByteArray& data, const QString& set, const TakeSetPhoto& take,
                              const SetLimits& limits = {});

struct SetArchiveFile {
    std::string name;  // e.g. "obr/2/12.jpg"
    QByteArray bytes;
    bool compress = false;  // JPEG data does not pack: photographs are stored
};

// Writes the archive at `path` in one step; the text of what went wrong,
// empty on success.
QString WriteSetArchive(const QString& path, const std::vector<SetArchiveFile>& files);

} // namespace zelanor::photos
