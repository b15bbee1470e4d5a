// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The thirty places a full picture tree fills: each species' pictures, slot
// by slot, as the quiz shows them and as the picture manager lists them.

#include "quiz/Catalogue.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zelanor {

struct PicturePlace {
    Slot slot = Slot::Centre;
    SpeciesIndex species = 0;
    friend bool operator==(const PicturePlace&, const PicturePlace&) = default;
};

inline constexpr int PicturePlaceCount = 30;

// Species by species in index order; within a species the centre picture,
// the right-hand one, then the lower-left one.
extern const std::array<PicturePlace, PicturePlaceCount> PicturePlaces;

// The places of one species' pictures, in slot order.
std::vector<PicturePlace> PlacesOf(SpeciesIndex species);

// The place's picture as a teacher names it: "prostřední", "pravý", "levý dolní".
std::string_view SlotName(Slot slot);

// The place as a teacher names it: "Jetel luční, prostřední obrázek".
std::string PlaceTitle(PicturePlace place);

// Relative to the picture folder, e.g. "obr/2/17.jpg".
inline std::string PicturePath(PicturePlace place)
{
    return PicturePath(place.slot, place.species);
}

} // namespace zelanor
