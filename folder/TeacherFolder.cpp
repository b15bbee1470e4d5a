// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder/TeacherFolder.h"

#include "folder/PlaceFiles.h"
#include "folder/SharedFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace zelanor::photos {

// Settles which folder is the teacher's, fills its empty places with demo drawings and tests
// whether it can be written. PrepareTeacherFolder works downwards: the folder, then the slot
// folders, then the places' files, as each step needs the one before. Nothing is remembered
// between calls.
QString DefaultTeacherFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation) + QStringLiteral("/Zelanor");
}

QString ChooseTeacherFolder(const QStringList& arguments, const QString& programFolder)
{
    if (!arguments.isEmpty())
        return QDir(arguments.first()).absolutePath();
    // Asked before the administrator's folder, so a portable copy plays from its own tree even on
    // a computer that has a shared one.
    if (QFileInfo(programFolder + QStringLiteral("/obr")).isDir())
        return QDir(programFolder).absolutePath();
    const QString shared = SharedTeacherFolder();
    if (!shared.isEmpty())
        return QDir(QDir::fromNativeSeparators(shared)).absolutePath();
    return DefaultTeacherFolder();
}

QString PlaceFile(const QString& folder, PicturePlace place)
{
    return QDir::toNativeSeparators(PlacePath(folder, place));
}

QByteArray DemoPicture(PicturePlace place)
{
    QFile file(QStringLiteral(":/demo/") + QString::fromStdString(PicturePath(place)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList PrepareTeacherFolder(const QString& folder)
{
    QStringList errors;
    const QString made = MakeFolder(folder);
    // Everything below lies inside this folder, so its failure ends the work and is the only one
    // reported.
    if (!made.isEmpty())
        return {made};
    for (const Slot slot : SlotOrder) {
        const QString error = MakeFolder(SlotFolder(folder, slot));
        if (!error.isEmpty())
            errors.append(error);
    }
    for (const PicturePlace& place : PicturePlaces) {
        const QString path = PlacePath(folder, place);
        const QFileInfo info(path);
        // A dangling link counts as a file and is left alone. Where the slot's folder could not be
        // made, its places are skipped, as that failure is already in the list.
        if (info.exists() || info.isSymLink() || !QFileInfo(info.path()).isDir())
            continue;
        const QString error = WriteWhole(path, DemoPicture(place));
        if (!error.isEmpty())
            errors.append(error);
    }
    return errors;
}

QString WhyFolderIsReadOnly(const QString& folder)
{
    // The folder itself takes the replaced photographs' folder, each slot's
    // folder the places' files.
    QStringList tried{folder};
    for (const Slot slot : SlotOrder)
        tried.append(SlotFolder(folder, slot));
    for (const QString& path : tried) {
        if (!QFileInfo(path).isDir())
            continue;
        // open() creates the file under a unique name, and the destructor removes it at the end of
        // each pass, before the next folder is tried.
        QTemporaryFile probe(path + QStringLiteral("/.zelanor-XXXXXX"));
        if (!probe.open()) {
            return QStringLiteral("Do složky %1 nemůžete zapisovat: s obrázky v ní můžete hrát, ale měnit je "
                                  "může jen ten, komu to správce počítače dovolil.")
                .arg(QDir::toNativeSeparators(path));
        }
    }
    return {};
}

} // namespace zelanor::photos
