// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quiz/Catalogue.h"

#include <QImage>
#include <QSize>

namespace zelanor::demo {

// What one picture of a species shows.
enum class View { WholePlant, FlowerHead, Leaf };

// A field-guide illustration of the species: its flower colour and shape and
// its leaf form, never its name. The same arguments give the same picture.
QImage Illustration(SpeciesIndex species, View view, QSize size);

} // namespace zelanor::demo
