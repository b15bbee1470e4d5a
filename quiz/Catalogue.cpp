// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/Catalogue.h"

namespace zelanor {

const std::array<std::string_view, SpeciesCount> AnswerKey = {
    "Čičorka pestrá",
    "Jetel luční",
    "Hrachor luční",
    "Jetel nachový",
    "Jetel pochybný",
    "Jetel plazivý",
    "Komonice lékařská",
    "Úročník lékařský",
    "Štírovník růžkatý",
    "Vičenec ligrus",
    "Vojtěška setá",
    "Tolice",
    "(jetel prostřední)",
    "(jetel zvrhlý švédský)",
    "(komonice bílá)",
    "(vikev plotní)",
    "(vikev ptačí)",
    "(vojtěška srpovitá)",
};

const std::array<std::string_view, SpeciesCount> ChoiceList = {
    "Čičorka pestrá",
    "Hrachor luční",
    "Jetel luční",
    "Jetel nachový",
    "Jetel plazivý",
    "Jetel pochybný",
    "Komonice lékařská",
    "Štírovník růžkatý",
    "Tolice",
    "Úročník lékařský",
    "Vičenec ligrus",
    "Vojtěška setá",
    "(jetel prostřední)",
    "(jetel zvrhlý švédský)",
    "(komonice bílá)",
    "(vikev plotní)",
    "(vikev ptačí)",
    "(vojtěška srpovitá)",
};

const PictureSlots PictureSlotFlags = {
    //      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17
    .slot0 = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    .slot2 = {1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1},
    .slot3 = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

bool HasPicture(Slot slot, SpeciesIndex species)
{
    if (species < 0 || species >= SpeciesCount)
        return false;
    switch (slot) {
    case Slot::Centre: return PictureSlotFlags.slot0[species] == 1;
    case Slot::Right: return PictureSlotFlags.slot2[species] == 1;
    case Slot::LowerLeft: return PictureSlotFlags.slot3[species] == 1;
    }
    return false;
}

std::string PicturePath(Slot slot, SpeciesIndex species)
{
    return "obr/" + std::to_string(static_cast<int>(slot)) + "/" + std::to_string(species) + ".jpg";
}

} // namespace zelanor
