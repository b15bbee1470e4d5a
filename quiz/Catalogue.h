// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The quiz's whole content: eighteen legume species, the names an answer must
// match, the order of the drop-down list and which photographs exist on disk.
// Names are UTF-8; the drop-down list, the typed answer and these tables share
// that encoding, so answers compare byte for byte.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelanor {

using SpeciesIndex = int;

inline constexpr int SpeciesCount = 18;

// The three picture slots. There is no slot 1; each slot has its own view.
enum class Slot { Centre = 0, Right = 2, LowerLeft = 3 };

inline constexpr std::array<Slot, 3> SlotOrder = {Slot::Centre, Slot::Right, Slot::LowerLeft};

// Expected names in species order.
extern const std::array<std::string_view, SpeciesCount> AnswerKey;

// The same names in the order the drop-down list offers them.
extern const std::array<std::string_view, SpeciesCount> ChoiceList;

// One table per slot: 1 where the species has a photograph in that slot.
struct PictureSlots {
    std::array<std::int32_t, SpeciesCount> slot0;
    std::array<std::int32_t, SpeciesCount> slot2;
    std::array<std::int32_t, SpeciesCount> slot3;
};
extern const PictureSlots PictureSlotFlags;

bool HasPicture(Slot slot, SpeciesIndex species);

// Relative to the current working directory, e.g. "obr/2/17.jpg".
std::string PicturePath(Slot slot, SpeciesIndex species);

} // namespace zelanor
