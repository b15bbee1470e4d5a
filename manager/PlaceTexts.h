// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the picture manager names a place and its state to the teacher.

#include "folder/TeacherFolder.h"
#include "quiz/PicturePlaces.h"

#include <QString>

namespace zelanor::manager {

// "Jetel luční"
QString SpeciesName(SpeciesIndex species);
// "prostřední obrázek"
QString PictureName(Slot slot);
// "vlastní fotografie", "ukázková kresba", "chybí", "nepoužitelná"
QString StateName(photos::PlaceState state);
// The row's state while the place's file is being written.
QString WritingName();
// "Jetel luční, prostřední obrázek", with ", <state>" when one is given.
QString PlaceName(PicturePlace place, const QString& state = {});

} // namespace zelanor::manager
