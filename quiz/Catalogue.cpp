// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/Catalogue.h"

namespace zelanor {

namespace {

// Holds the quiz's fixed tables and answers lookups in them. One species table feeds both name
// arrays: its row number is the index used by the answer key, the picture flags and the file
// paths, while its list position only orders the drop-down list. A compile-time check keeps those
// positions a permutation, and the picture lookup turns a slot and an index into a flag.
struct Species {
    std::string_view name;
    int listPosition;  // in the drop-down list, from 1
};

// The species in index order, each with its place in the drop-down list:
// the first twelve in Czech alphabetical order, then the six in parentheses.
constexpr std::array<Species, SpeciesCount> AllSpecies = {{
    {"Čičorka pestrá", 1},
    {"Jetel luční", 3},
    {"Hrachor luční", 2},
    {"Jetel nachový", 4},
    {"Jetel pochybný", 6},
    {"Jetel plazivý", 5},
    {"Komonice lékařská", 7},
    {"Úročník lékařský", 10},
    {"Štírovník růžkatý", 8},
    {"Vičenec ligrus", 11},
    {"Vojtěška setá", 12},
    {"Tolice", 9},
    {"(jetel prostřední)", 13},
    {"(jetel zvrhlý švédský)", 14},
    {"(komonice bílá)", 15},
    {"(vikev plotní)", 16},
    {"(vikev ptačí)", 17},
    {"(vojtěška srpovitá)", 18},
}};

constexpr std::array<std::string_view, SpeciesCount> NamesInIndexOrder()
{
    std::array<std::string_view, SpeciesCount> names;
    for (std::size_t s = 0; s < AllSpecies.size(); ++s)
        names[s] = AllSpecies[s].name;
    return names;
}

constexpr std::array<std::string_view, SpeciesCount> NamesInListOrder()
{
    std::array<std::string_view, SpeciesCount> names;
    // Positions count from 1 and the array from 0: "Hrachor luční", index 2 with position 2, lands
    // in names[1], and "Jetel luční", index 1 with position 3, in names[2].
    for (const Species& species : AllSpecies)
        names[static_cast<std::size_t>(species.listPosition - 1)] = species.name;
    return names;
}

// Each place of the list holds one name.
static_assert([] {
    std::array<bool, SpeciesCount> taken{};
    for (const Species& species : AllSpecies) {
        // The range test comes first because the position is then used as an index. Eighteen
        // distinct values within 1 to 18 leave no gap; a duplicate would leave one list entry
        // empty, so it stops the build.
        if (species.listPosition < 1 || species.listPosition > SpeciesCount
            || taken[static_cast<std::size_t>(species.listPosition - 1)])
            return false;
        taken[static_cast<std::size_t>(species.listPosition - 1)] = true;
    }
    return true;
}());

} // namespace

const std::array<std::string_view, SpeciesCount> AnswerKey = NamesInIndexOrder();
const std::array<std::string_view, SpeciesCount> ChoiceList = NamesInListOrder();

const PictureSlots PictureSlotFlags = {
    //      0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17
    .slot0 = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    .slot2 = {1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1},
    .slot3 = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

bool HasPicture(Slot slot, SpeciesIndex species)
{
    // Checked before the tables are indexed, so an unknown species simply has no picture.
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
    // The folder is the enum's value, not the place in SlotOrder: Right is second there but gives
    // "obr/2/". Whether the picture exists is not checked here; HasPicture tells that.
    return "obr/" + std::to_string(static_cast<int>(slot)) + "/" + std::to_string(species) + ".jpg";
}

} // namespace zelanor
