// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/PlaceChanges.h"

#include "folder/PlaceFiles.h"
#include "folder/ReplacedPhotos.h"
#include "folder/TeacherFolder.h"
#include "intake/PhotoErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

namespace zelanor::photos {

namespace {

// Replaces, adds or removes many place files as one transaction, carried by one Step for each
// place that really changes. LookAt fills a step with what the place holds; ChangePlaces then
// stages the new bytes, keeps the old photographs, writes the note and only then renames files in
// the places. The order matters: whatever can run out of room comes before the first rename. The
// flags movedAside and movedIn record how far each step got, and SwapBack relies on them to undo
// exactly that much.
struct Step {
    PlaceChange change;
    PlaceBefore before;
    QByteArray previous;  // the teacher's file, to keep
    bool exists = false;
    QString staged;  // the new file, written whole
    QString aside;   // where the old file waits while the new one goes in
    bool movedAside = false;
    bool movedIn = false;
};

// errno is cleared first so that an older failure is not reported as the cause. QFile::rename does
// not overwrite an existing target, which is why the old file has to be moved aside before the new
// one goes in.
QString Rename(const QString& from, const QString& to, PicturePlace place, const QString& folder)
{
    QFile file(from);
    errno = 0;
    if (file.rename(to))
        return {};
    return CannotWriteError(PlaceFile(folder, place), SystemCause(errno, file.errorString()));
}

// The folders a change needs that are not there yet, top first.
QString MakeMissingFolders(const QStringList& folders, QStringList& made)
{
    // Parents must come before their children in the list. Folders made are put at the front of
    // `made`, so the deepest stands first and can be removed first: making a, then a/obr gives
    // {a/obr, a}. After an error `made` still holds those made so far.
    for (const QString& path : folders) {
        if (QFileInfo(path).isDir())
            continue;
        const QString error = MakeFolder(path);
        if (!error.isEmpty())
            return error;
        made.prepend(path);
    }
    return {};
}

// What the place holds now; false when it already holds the change's bytes
// (or has no file and is to have none).
bool LookAt(const QString& folder, Step& step, QString& error)
{
    const PicturePlace place = step.change.place;
    const QString path = PlacePath(folder, place);
    const QFileInfo info(path);
    step.before.place = place;
    // exists() follows a link and is false when its target is gone; isSymLink() makes such a link
    // count as something in the place.
    step.exists = info.exists() || info.isSymLink();
    if (!step.exists)
        return step.change.bytes.has_value();
    // A demo drawing is only marked as such and its bytes are not stored, since DemoPicture can
    // make them again.
    if (HoldsDemoDrawing(path, place)) {
        step.before.kind = PlaceBefore::DemoDrawing;
        return !step.change.bytes || *step.change.bytes != DemoPicture(place);
    }
    step.previous = ReadWhole(path, error);
    step.before.kind = PlaceBefore::Kept;
    // A read error also returns true: ChangePlaces skips a step on false before it looks at the
    // error.
    return !error.isEmpty() || !step.change.bytes || *step.change.bytes != step.previous;
}

// Drops the kept copies of a change that failed, as their originals are back in the places.
void Unkeep(const QString& folder, std::vector<Step>& steps)
{
    for (Step& step : steps) {
        if (!step.before.kept.isEmpty())
            QFile::remove(step.before.kept);
        step.before.kept.clear();
    }
    QDir().rmdir(ReplacedPhotosFolder(folder));  // only when nothing else is kept there
}

// Goes from the last step to the first. Within a step the new file leaves the place before the old
// one returns, because a rename onto an existing file fails.
void SwapBack(const QString& folder, std::vector<Step>& steps)
{
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        const QString path = PlacePath(folder, step->change.place);
        if (step->movedIn)
            QFile::rename(path, step->staged);
        if (step->movedAside)
            QFile::rename(step->aside, path);
    }
}

} // namespace

// `before` is filled only at the very end, so it stays empty on failure and when no place needed a
// change. In the latter case no note is written either.
QString ChangePlaces(const QString& folder, const std::vector<PlaceChange>& changes, std::vector<PlaceBefore>& before,
                     const ChangeNote& note)
{
    before.clear();
    std::vector<Step> steps;
    QStringList folders{folder, folder + QStringLiteral("/obr")};
    for (const PlaceChange& change : changes) {
        Step step{change, {}, {}, false, {}, {}, false, false};
        QString error;
        if (!LookAt(folder, step, error))
            continue;
        if (!error.isEmpty())
            return error;
        // Only a place that gets a file needs its slot folder; a removal must not create one.
        if (change.bytes)
            folders.append(SlotFolder(folder, change.place.slot));
        steps.push_back(std::move(step));
    }
    if (steps.empty())
        return {};
    if (note.text)
        folders.append(QFileInfo(note.path).path());

    QStringList made;
    QString error = MakeMissingFolders(folders, made);
    // Folders made for nothing go again; mkpath made each one only when missing.
    const auto unmake = [&made] {
        for (const QString& path : made)
            QDir().rmdir(path);
    };
    if (!error.isEmpty()) {
        unmake();
        return error;
    }
    {
        // The staging folder lies inside the teacher's folder so that files can be renamed into
        // place instead of copied. It is removed with all its contents at the end of this block,
        // which has to happen before unmake, as rmdir removes only empty folders.
        QTemporaryDir stage(folder + QStringLiteral("/.zelanor-XXXXXX"));
        if (!stage.isValid()) {
            unmake();
            return CannotWriteError(QDir::toNativeSeparators(folder + QStringLiteral("/.zelanor")),
                                    SystemCause(errno, stage.errorString()));
        }
        for (std::size_t n = 0; n < steps.size() && error.isEmpty(); ++n) {
            Step& step = steps[n];
            step.aside = stage.filePath(QStringLiteral("old-%1").arg(n));
            if (step.change.bytes) {
                step.staged = stage.filePath(QStringLiteral("new-%1").arg(n));
                error = WriteWhole(step.staged, *step.change.bytes, PlaceFile(folder, step.change.place));
            }
        }
        // Copies of the teacher's photographs are made while the originals still stand in their
        // places, so an error here needs no swapping back.
        for (std::size_t n = 0; n < steps.size() && error.isEmpty(); ++n) {
            Step& step = steps[n];
            if (step.before.kind == PlaceBefore::Kept)
                step.before.kept = KeepReplaced(folder, step.change.place, step.previous, error);
        }
        bool noted = false;
        // Comes after the keeping, because the note names the kept files, and before the swap,
        // because a failed write must leave the places alone.
        if (error.isEmpty() && note.text) {
            std::vector<PlaceBefore> replaced;
            for (const Step& step : steps)
                replaced.push_back(step.before);
            error = WriteWhole(note.path, note.text(replaced));
            noted = error.isEmpty();
        }
        // The old file goes to `aside`, then the staged one takes its path. For a removal only the
        // first rename happens, and the old file disappears with the staging folder.
        for (std::size_t n = 0; n < steps.size() && error.isEmpty(); ++n) {
            Step& step = steps[n];
            const QString path = PlacePath(folder, step.change.place);
            if (step.exists) {
                error = Rename(path, step.aside, step.change.place, folder);
                step.movedAside = error.isEmpty();
            }
            if (error.isEmpty() && step.change.bytes) {
                error = Rename(step.staged, path, step.change.place, folder);
                step.movedIn = error.isEmpty();
            }
        }
        // The note goes before Unkeep so that the folder of kept photographs can be empty by the
        // time Unkeep tries to remove it.
        if (!error.isEmpty()) {
            SwapBack(folder, steps);
            if (noted)
                QFile::remove(note.path);
            Unkeep(folder, steps);
        }
    }
    if (!error.isEmpty()) {
        unmake();
        return error;
    }
    for (const Step& step : steps)
        before.push_back(step.before);
    return {};
}

} // namespace zelanor::photos
