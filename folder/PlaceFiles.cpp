// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/PlaceFiles.h"

#include "folder/ReplacedPhotos.h"
#include "folder/TeacherFolder.h"
#include "intake/PhotoErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

namespace zelanor::photos {

namespace {

// What a failed QSaveFile call left in errno, in Czech where known.
QString CauseOf(int error, const QFileDevice& file)
{
    return SystemCause(error, file.errorString());
}

// Without a shown name the message names the file's own path, in the platform's separators.
QString ShownName(const QFileDevice& file, const QString& shownName)
{
    return shownName.isEmpty() ? QDir::toNativeSeparators(file.fileName()) : shownName;
}

// Opens `file` and writes `bytes` into it, leaving the commit to the caller.
QString WriteUncommitted(QSaveFile& file, const QByteArray& bytes, const QString& shownName = {})
{
    // Cleared first, so that a failure which sets no errno is not blamed on an earlier call's
    // leftover value.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return CannotWriteError(ShownName(file, shownName), CauseOf(errno, file));
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        // Saved before cancelWriting, whose own system calls may change errno.
        const int error = errno;
        file.cancelWriting();
        return CannotWriteError(ShownName(file, shownName), CauseOf(error, file));
    }
    return {};
}

// Until this succeeds the file at the final path is still the old one.
QString Commit(QSaveFile& file, const QString& shownName = {})
{
    errno = 0;
    if (!file.commit())
        return CannotWriteError(ShownName(file, shownName), CauseOf(errno, file));
    return {};
}

} // namespace

QString SlotFolder(const QString& folder, Slot slot)
{
    return folder + QStringLiteral("/obr/") + QString::number(static_cast<int>(slot));
}

QString PlacePath(const QString& folder, PicturePlace place)
{
    return folder + u'/' + QString::fromStdString(PicturePath(place));
}

QString MakeFolder(const QString& path)
{
    errno = 0;
    if (QDir().mkpath(path))
        return {};
    const int error = errno;
    // The system's error number does not always survive mkpath; a file in
    // the way is the common cause.
    QFileInfo existing(path);
    // Climbs to the nearest ancestor that exists. The last two conditions end the climb at the
    // root, or where a path is its own parent, as "." is.
    while (!existing.exists() && !existing.isRoot() && existing.path() != existing.filePath())
        existing = QFileInfo(existing.path());
    QString cause = SystemCause(error, QStringLiteral("neznámá chyba"));
    // With a plain file at /a/b, a request for /a/b stops at once and says a file is in its place;
    // one for /a/b/obr/1 climbs to /a/b and reports ENOTDIR.
    if (existing.exists() && !existing.isDir())
        cause = existing.filePath() == path ? QStringLiteral("na jejím místě je soubor") : SystemCause(ENOTDIR, {});
    return CannotCreateFolderError(QDir::toNativeSeparators(path), cause);
}

QString WriteWhole(const QString& path, const QByteArray& bytes, const QString& shownName)
{
    QSaveFile file(path);
    const QString error = WriteUncommitted(file, bytes, shownName);
    return error.isEmpty() ? Commit(file, shownName) : error;
}

// On success `error` is left as it came, so callers that test it must pass it in empty.
QByteArray ReadWhole(const QString& path, QString& error)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error = CannotReadError(QDir::toNativeSeparators(path), SystemCause(errno, file.errorString()));
        return {};
    }
    QByteArray bytes = file.readAll();
    // readAll returns whatever it got before a failure, so only this check keeps a truncated
    // photograph from passing as whole.
    if (file.error() != QFileDevice::NoError) {
        error = CannotReadError(QDir::toNativeSeparators(path), file.errorString());
        return {};
    }
    return bytes;
}

bool HoldsDemoDrawing(const QString& path, PicturePlace place)
{
    const QByteArray demo = DemoPicture(place);
    QFile file(path);
    // The cheap size comparison spares reading most photographs. A file that cannot be opened
    // counts as not the drawing, which sends WriteIntoPlace on to ReadWhole and its error message.
    if (file.size() != demo.size() || !file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll() == demo;
}

QString WriteIntoPlace(const QString& folder, PicturePlace place, const QByteArray& bytes, QString& kept)
{
    kept.clear();
    const QString path = PlacePath(folder, place);
    QString error = MakeFolder(SlotFolder(folder, place.slot));
    if (!error.isEmpty())
        return error;

    // The new bytes go to the temporary file before the old photograph is copied aside, so a full
    // disk usually shows before anything is kept.
    QSaveFile file(path);
    error = WriteUncommitted(file, bytes);
    if (!error.isEmpty())
        return error;

    if (QFileInfo::exists(path) && !HoldsDemoDrawing(path, place)) {
        const QByteArray previous = ReadWhole(path, error);
        if (!error.isEmpty()) {
            file.cancelWriting();
            return error;
        }
        // Putting the same photograph in twice keeps no copy of it, though the commit below still
        // runs.
        if (previous != bytes) {
            kept = KeepReplaced(folder, place, previous, error);
            if (!error.isEmpty()) {
                file.cancelWriting();
                return error;
            }
        }
    }
    error = Commit(file);
    // The old photograph is still in its place after a failed commit, so the kept copy is a mere
    // duplicate and is taken back.
    if (!error.isEmpty() && !kept.isEmpty()) {
        QFile::remove(kept);
        QDir().rmdir(ReplacedPhotosFolder(folder));  // only when nothing else is kept there
        kept.clear();
    }
    return error;
}

} // namespace zelanor::photos
