// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The files of a teacher's picture folder as the program writes them: each
// written whole beside its final name and put in place by one rename, so
// that a failure leaves what was there as it was and nothing else behind.

#include "quiz/PicturePlaces.h"

#include <QByteArray>
#include <QString>

namespace zelanor::photos {

// <folder>/obr/<slot> and <folder>/obr/<slot>/<species>.jpg, with '/'.
QString SlotFolder(const QString& folder, Slot slot);
QString PlacePath(const QString& folder, PicturePlace place);

// Creates the folder and those above it where missing; the text of what went
// wrong, empty on success.
QString MakeFolder(const QString& path);

// Writes `bytes` as the file at `path` in one step; the text of what went
// wrong, naming the file as `shownName` when one is given, empty on success.
QString WriteWhole(const QString& path, const QByteArray& bytes, const QString& shownName = {});

// The whole content of the file at `path`; `error` tells why it could not be read.
QByteArray ReadWhole(const QString& path, QString& error);

// True when the place's file holds exactly the demo drawing.
bool HoldsDemoDrawing(const QString& path, PicturePlace place);

// Writes `bytes` into the place; a photograph of the teacher's that was
// there (anything but the demo drawing or the same bytes) is first kept in
// the replaced photos' folder, and when that fails nothing is written.
// `kept` is where it went; the text of what went wrong, empty on success.
QString WriteIntoPlace(const QString& folder, PicturePlace place, const QByteArray& bytes, QString& kept);

} // namespace zelanor::photos
