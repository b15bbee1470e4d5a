// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/ReplacedPhotos.h"

#include "folder/PlaceFiles.h"
#include "folder/TeacherFolder.h"
#include "intake/PhotoErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>
#include <utility>

namespace zelanor::photos {

namespace {

// Keeps replaced photographs as files whose names alone record the place and the time; there is no
// index beside them. KeepReplaced builds a name from KeptPrefix and the clock, and NewestReplaced
// reads it back through OrderOf, so a change of the format must be made on both sides.
// PutBackReplaced writes the newest copy into the place, then removes that copy.
QString KeptPrefix(PicturePlace place)
{
    return QStringLiteral("obr-%1-%2 ").arg(static_cast<int>(place.slot)).arg(place.species);
}

constexpr int kStampLength = 19;  // "2026-12-16 21.40.05"

// What orders a place's kept photographs: the time in the name, then the
// number added when the same second's name was taken.
using KeptOrder = std::pair<QString, int>;

// A name that does not fit the pattern gives nullopt and is passed over. The number is compared as
// an int, since as text "10" would sort before "9"; a name without one counts as 1, ahead of " 2".
std::optional<KeptOrder> OrderOf(const QString& fileName, const QString& prefix)
{
    const QString suffix = QStringLiteral(".jpg");
    // The length test keeps the cuts below inside the name: with the prefix "obr-2-12 " the
    // shortest name that passes has 9 + 19 + 4 = 32 characters.
    if (!fileName.startsWith(prefix) || !fileName.endsWith(suffix)
        || fileName.size() < prefix.size() + kStampLength + suffix.size())
        return std::nullopt;
    const QString stamp = fileName.mid(prefix.size(), kStampLength);
    const QString rest = fileName.mid(prefix.size() + kStampLength).chopped(suffix.size());
    if (rest.isEmpty())
        return KeptOrder{stamp, 1};
    bool number = false;
    const int n = rest.mid(1).toInt(&number);
    if (!rest.startsWith(u' ') || !number)
        return std::nullopt;
    return KeptOrder{stamp, n};
}

} // namespace

QString ReplacedPhotosFolder(const QString& folder)
{
    return folder + QStringLiteral("/Nahrazené fotografie");
}

QString KeepReplaced(const QString& folder, PicturePlace place, const QByteArray& photo, QString& error)
{
    const QString shownPlace = PlaceFile(folder, place);
    const QString keptFolder = ReplacedPhotosFolder(folder);
    error = MakeFolder(keptFolder);
    if (!error.isEmpty()) {
        error = CannotKeepError(shownPlace, error);
        return {};
    }
    const QString name = keptFolder + u'/' + KeptPrefix(place)
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString path = name + QStringLiteral(".jpg");
    // exists() is false for a dangling link, so links are asked about separately and their names
    // count as taken.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = name + u' ' + QString::number(n) + QStringLiteral(".jpg");
    error = WriteWhole(path, photo);
    if (!error.isEmpty()) {
        error = CannotKeepError(shownPlace, error);
        return {};
    }
    return QDir::toNativeSeparators(path);
}

QString NewestReplaced(const QString& folder, PicturePlace place)
{
    // The space ending the prefix keeps "obr-2-1 " from matching files of "obr-2-12 ".
    const QString prefix = KeptPrefix(place);
    const QDir keptFolder(ReplacedPhotosFolder(folder));
    std::optional<KeptOrder> newest;
    QString newestName;
    for (const QString& name : keptFolder.entryList({prefix + u'*'}, QDir::Files)) {
        const std::optional<KeptOrder> order = OrderOf(name, prefix);
        if (order && (!newest || *order > *newest)) {
            newest = order;
            newestName = name;
        }
    }
    if (!newest)
        return {};
    return QDir::toNativeSeparators(keptFolder.filePath(newestName));
}

QString PutBackReplaced(const QString& folder, PicturePlace place)
{
    // Settled before the write, because the place's present photograph becomes the newest once it
    // is kept.
    const QString newest = NewestReplaced(folder, place);
    if (newest.isEmpty())
        return NothingToPutBackError(PlaceFile(folder, place));
    QString error;
    const QByteArray photo = ReadWhole(newest, error);
    if (!error.isEmpty())
        return error;
    QString kept;
    error = WriteIntoPlace(folder, place, photo, kept);
    if (!error.isEmpty())
        return error;
    // It is in its place again; the place's previous photograph is kept.
    QFile::remove(newest);
    return {};
}

} // namespace zelanor::photos
