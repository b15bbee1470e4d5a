// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/PicturePlaces.h"

namespace zelanor {

namespace {

// Turns the catalogue's picture flags into lists of places, for all species at once or for a
// single one, and names a place in Czech. Both lists go through SlotOrder, so they agree on the
// order within a species.
constexpr std::array<PicturePlace, PicturePlaceCount> ListPlaces()
{
    std::array<PicturePlace, PicturePlaceCount> places{};
    std::size_t next = 0;
    for (SpeciesIndex species = 0; species < SpeciesCount; ++species) {
        // Must stay in SlotOrder's order, since both are read with the same i.
        const std::int32_t flags[] = {PictureSlotFlags.slot0[species], PictureSlotFlags.slot2[species],
                                      PictureSlotFlags.slot3[species]};
        for (std::size_t i = 0; i < SlotOrder.size(); ++i) {
            if (flags[i] == 1)
                places.at(next++) = PicturePlace{SlotOrder[i], species};
        }
    }
    return places;
}

} // namespace

// The flags are constant-initialised, so they are ready even if this is filled at start-up.
const std::array<PicturePlace, PicturePlaceCount> PicturePlaces = ListPlaces();

std::vector<PicturePlace> PlacesOf(SpeciesIndex species)
{
    std::vector<PicturePlace> places;
    for (const Slot slot : SlotOrder) {
        if (HasPicture(slot, species))
            places.push_back({slot, species});
    }
    return places;
}

std::string_view SlotName(Slot slot)
{
    switch (slot) {
    case Slot::Centre: return "prostřední";
    case Slot::Right: return "pravý";
    case Slot::LowerLeft: return "levý dolní";
    }
    return {};
}

std::string PlaceTitle(PicturePlace place)
{
    // A species outside the table makes at() throw std::out_of_range.
    return std::string(AnswerKey.at(static_cast<std::size_t>(place.species))) + ", " + std::string(SlotName(place.slot))
        + " obrázek";
}

} // namespace zelanor
