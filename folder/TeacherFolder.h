// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The teacher's picture folder: the folder the quiz is started in, with the
// tree obr/0, obr/2 and obr/3 under it. It belongs to the teacher: the
// program adds demo drawings only where a place has no file, and writes a
// place's file only when the teacher puts a photograph in or asks for the
// drawing back. The demo drawings themselves are compiled into the program.
//
// The folder's door. Where the folder is comes from the program's argument,
// a portable tree, the administrator's shared folder (SharedFolder.h) or the
// user's pictures; each place's state is read as the quiz would meet it.
// Every file is written whole and renamed into place (PlaceFiles.h), and a
// teacher's photograph that is replaced is kept first (ReplacedPhotos.h).
// PhotoWriter.h puts one photograph in, made ready by the intake (intake/).

#include "quiz/PicturePlaces.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zelanor::photos {

// Where the installed quiz plays from when nothing says otherwise: the folder
// "Zelanor" in the user's Pictures folder (~/Obrázky/Zelanor on a Czech
// desktop).
QString DefaultTeacherFolder();

// The folder a program started with `arguments` (without the program's own
// name) works on: the first argument when there is one; else the program's
// own folder where it has an obr tree beside it (the portable zip); else the
// folder an administrator chose for every account (SharedTeacherFolder); else
// DefaultTeacherFolder().
QString ChooseTeacherFolder(const QStringList& arguments, const QString& programFolder);

// <folder>/obr/<slot>/<species>.jpg, with the system's separators for showing.
QString PlaceFile(const QString& folder, PicturePlace place);

// The demo drawing of a place, as compiled into the program.
QByteArray DemoPicture(PicturePlace place);

// Creates the folder and its obr tree where missing and puts the demo drawing
// into every place that has no file. Never replaces or removes a file. Returns
// the texts of what could not be done (empty when all went well).
QStringList PrepareTeacherFolder(const QString& folder);

// Whether this account may change the folder's photographs: empty when it
// may, else a Czech sentence saying that the folder may only be played from.
// Tried by creating a file, as access lists and network shares decide it,
// not the permission bits; a folder not yet there counts as writable.
QString WhyFolderIsReadOnly(const QString& folder);

enum class PlaceState {
    OwnPhoto,     // a picture the quiz can show, other than the demo drawing
    DemoDrawing,  // the demo drawing, byte for byte
    Missing,      // no file
    Unusable,     // there, but the quiz cannot show it
};

struct PlaceStatus {
    PlaceState state = PlaceState::Missing;
    // For an unusable or missing place: the very text the quiz's error box shows.
    QString error;
    // The picture shrunk to fit the size asked for, in device pixels; null
    // when none was asked for or the place has no usable picture.
    QImage thumbnail;
};

// Looks at the place's file as the quiz would read it, decoding it at the
// smallest scale that covers `thumbnailSize` (an empty size decodes for a
// small view and keeps no thumbnail). Safe to call from worker threads.
PlaceStatus StatusOfPlace(const QString& folder, PicturePlace place, QSize thumbnailSize = {});

} // namespace zelanor::photos
