// SPDX-License-Identifier: GPL-3.0-or-later

#include "sets/PhotoSet.h"

#include "folder/PlaceFiles.h"
#include "folder/ReplacedPhotos.h"
#include "folder/TeacherFolder.h"
#include "intake/PhotoErrors.h"
#include "sets/SetEntries.h"
#include "sets/SetErrors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace zelanor::photos {

namespace {

// The note of an import beside the kept photographs, e.g.
// "Před načtením sady 2026-12-16 21.40.05.txt".
const QString kNotePrefix = QStringLiteral("Před načtením sady ");
// The suffix stands apart from the prefix because ImportSet may put a number between the time and
// ".txt", and NewestNote matches on both ends.
const QString kNoteSuffix = QStringLiteral(".txt");

// How the note names what a place held.
const QString kHeldNothing = QStringLiteral("žádný soubor");
// UndoImport compares a note's second field with these very words. A changed wording would make it
// read a line of an older note as a place that held nothing, and leave that place without a file.
const QString kHeldDemo = QStringLiteral("ukázková kresba");
const QString kHeldKept = QStringLiteral("vlastní fotografie");

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray SetList(const std::vector<PicturePlace>& places)
{
    QString text = QStringLiteral("Sada vlastních fotografií pro kvíz Zelanor (fotografií v ní: %1).\n"
                                  "Načtete ji v programu „Zelanor – vlastní fotografie“ tlačítkem "
                                  "„Načíst sadu…“. Soubory patří na tato místa:\n\n")
                       .arg(places.size());
    for (const PicturePlace& place : places)
        text += FromUtf8(PicturePath(place)) + QStringLiteral("\t") + FromUtf8(PlaceTitle(place)) + u'\n';
    return text.toUtf8();
}

// One line for each changed place, its fields parted by tabs: the path, what was held and, for a
// kept photograph, its file name, e.g. "obr/2/17.jpg", "vlastní fotografie", name. UndoImport
// parses these lines back, so the two must change together.
QByteArray NoteText(const QString& setName, const std::vector<PlaceBefore>& before)
{
    QString text = QStringLiteral("Sada „%1“ změnila tato místa; tlačítko „Vrátit sadu“ v programu "
                                  "„Zelanor – vlastní fotografie“ vrátí na ně, co na nich bylo předtím.\n\n")
                       .arg(setName);
    for (const PlaceBefore& place : before) {
        const QString held = place.kind == PlaceBefore::Kept          ? kHeldKept
                             : place.kind == PlaceBefore::DemoDrawing ? kHeldDemo
                                                                      : kHeldNothing;
        text += FromUtf8(PicturePath(place.place)) + u'\t' + held;
        // Only the name goes in, without its folder, so the note still works after the teacher's
        // folder has been moved.
        if (place.kind == PlaceBefore::Kept)
            text += u'\t' + QFileInfo(place.kept).fileName();
        text += u'\n';
    }
    return text.toUtf8();
}

// The time in a note's name runs from the year down to the second, so sorting by name sorts by
// time: "… 21.40.05" comes before "… 21.40.06", and the last is taken. Empty when there is no
// note.
QString NewestNote(const QString& folder)
{
    QStringList notes = QDir(ReplacedPhotosFolder(folder))
                            .entryList({kNotePrefix + u'*' + kNoteSuffix}, QDir::Files, QDir::Name);
    return notes.isEmpty() ? QString() : ReplacedPhotosFolder(folder) + u'/' + notes.last();
}

// Exact comparison with the thirty known paths. The note's introduction and its blank lines match
// none, which is how UndoImport passes over them.
std::optional<PicturePlace> PlaceNamed(const QString& name)
{
    for (const PicturePlace& place : PicturePlaces) {
        if (FromUtf8(PicturePath(place)) == name)
            return place;
    }
    return std::nullopt;
}

} // namespace

std::vector<PicturePlace> PlacesChangedBy(const QString& folder, const CheckedSet& set)
{
    std::vector<PicturePlace> changed;
    for (const SetPhoto& photo : set.photos) {
        QString error;
        const QString path = PlacePath(folder, photo.place);
        // A place without a file counts as changed without any reading; otherwise the whole file
        // is compared byte for byte, as ChangePlaces does when it decides what to write.
        if (!QFileInfo::exists(path) || ReadWhole(path, error) != photo.jpeg)
            changed.push_back(photo.place);
    }
    return changed;
}

// Expects a set that passed CheckSet; it does not look at set.error itself, ImportSetFile does.
QString ImportSet(const QString& folder, const CheckedSet& set)
{
    std::vector<PlaceChange> changes;
    for (const SetPhoto& photo : set.photos)
        changes.push_back({photo.place, photo.jpeg});
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString notePath = ReplacedPhotosFolder(folder) + u'/' + kNotePrefix + stamp;
    // A second import within the same second must not overwrite the first one's note, so a number
    // from 2 up is added until the name is free: "… 21.40.05", then "… 21.40.05 2".
    for (int n = 2; QFileInfo::exists(notePath + kNoteSuffix); ++n)
        notePath = ReplacedPhotosFolder(folder) + u'/' + kNotePrefix + stamp + u' ' + QString::number(n);
    notePath += kNoteSuffix;
    std::vector<PlaceBefore> before;
    // The note's text is made by a callback because the names of the kept files are known only
    // midway through ChangePlaces. Capturing the set by reference is enough, as the callback runs
    // before that call returns.
    return ChangePlaces(folder, changes, before, {notePath, [&set](const std::vector<PlaceBefore>& replaced) {
                                                      return NoteText(set.name, replaced);
                                                  }});
}

QString ImportSetFile(const QString& setPath, const QString& folder, std::vector<SetLeftOut>* leftOut)
{
    // The left-out files are handed over even when the set is refused, so the caller can list them
    // beside the error.
    const CheckedSet set = CheckSet(setPath);
    if (leftOut)
        *leftOut = set.leftOut;
    const QString error = set.ok() ? ImportSet(folder, set) : set.error;
    return error.isEmpty() ? error : NothingChanged(error);
}

QString ExportSet(const QString& folder, const QString& setPath, int* count)
{
    std::vector<SetArchiveFile> files;
    std::vector<PicturePlace> places;
    for (const PicturePlace& place : PicturePlaces) {
        if (StatusOfPlace(folder, place).state != PlaceState::OwnPhoto)
            continue;
        QString error;
        QByteArray bytes = ReadWhole(PlacePath(folder, place), error);
        // One unreadable photograph ends the export before the archive is touched; a set already
        // at setPath stays as it was.
        if (!error.isEmpty())
            return error;
        files.push_back({PicturePath(place), std::move(bytes), false});
        places.push_back(place);
    }
    // Set before the check for an empty list, so the caller gets 0 together with that error.
    if (count)
        *count = static_cast<int>(places.size());
    if (places.empty())
        return SetNoOwnPhotosError(QDir::toNativeSeparators(folder));
    // Stored as it is, so that the list reads even in a viewer of raw bytes.
    files.push_back({std::string(kSetListName), SetList(places), false});
    return WriteSetArchive(setPath, files);
}

bool HasImportToUndo(const QString& folder)
{
    return !NewestNote(folder).isEmpty();
}

// Turns the newest note back into a list of changes and runs them through ChangePlaces, so undoing
// is also all or nothing.
QString UndoImport(const QString& folder)
{
    const QString note = NewestNote(folder);
    if (note.isEmpty())
        return NoImportToUndoError(QDir::toNativeSeparators(folder));
    QString error;
    const QString text = QString::fromUtf8(ReadWhole(note, error));
    if (!error.isEmpty())
        return error;
    std::vector<PlaceChange> changes;
    QStringList used;
    for (const QString& line : text.split(u'\n')) {
        const QStringList fields = line.split(u'\t');
        const std::optional<PicturePlace> place = PlaceNamed(fields.value(0));
        if (!place || fields.size() < 2)
            continue;
        // Demo drawings are not kept on import; their bytes come from the program again.
        if (fields.at(1) == kHeldDemo) {
            changes.push_back({*place, DemoPicture(*place)});
        } else if (fields.at(1) == kHeldKept && fields.size() >= 3) {
            // Cutting the field down to its file name keeps the reading inside the folder of kept
            // photographs, whatever path the note's line holds.
            const QString kept = ReplacedPhotosFolder(folder) + u'/' + QFileInfo(fields.at(2)).fileName();
            QByteArray bytes = ReadWhole(kept, error);
            if (!error.isEmpty())
                return error;
            changes.push_back({*place, std::move(bytes)});
            used.append(kept);
        } else {
            // Any other wording means the place had no file, so the imported one is taken out.
            changes.push_back({*place, std::nullopt});
        }
    }
    std::vector<PlaceBefore> before;
    // No note is passed, so an undo cannot itself be undone. The kept files and the note are
    // removed only after this succeeds; a failed undo can be tried again.
    error = ChangePlaces(folder, changes, before);
    if (!error.isEmpty())
        return error;
    // They are in their places again; the note has done its work.
    for (const QString& kept : used)
        QFile::remove(kept);
    // With this note gone, the next older one becomes the newest, so repeated calls step back
    // through earlier imports.
    QFile::remove(note);
    return {};
}

} // namespace zelanor::photos
