// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/Catalogue.h"
#include "quiz/PicturePlaces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <vector>

using namespace zelanor;

// Checks the constant tables of the quiz against literal values and against each other. A species
// index from 0 to SpeciesCount - 1 ties together the names in AnswerKey, the picture flags and the
// file names, while ChoiceList holds the same names in an order of its own. The early tests cover
// one rule each, and the last walks a full table of expected rows, so a change to the catalogue
// usually has to be made in several places here.
TEST(Catalogue, PicturePathsAreRelativeWithSlotFolderAndPlainIndex)
{
    EXPECT_EQ(PicturePath(Slot::Centre, 0), "obr/0/0.jpg");
    EXPECT_EQ(PicturePath(Slot::Right, 17), "obr/2/17.jpg");
    EXPECT_EQ(PicturePath(Slot::LowerLeft, 8), "obr/3/8.jpg");
}

TEST(Catalogue, ThirtyPictureFilesInTheThreeSlots)
{
    // The sets hold 12, 15 and 3 species, which makes the thirty files. Comparing whole sets
    // reports a missing picture as well as an extra one.
    struct Case { Slot slot; std::set<int> species; };
    const Case cases[] = {
        {Slot::Centre, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {Slot::Right, {0, 1, 2, 3, 5, 7, 8, 9, 10, 12, 13, 14, 15, 16, 17}},
        {Slot::LowerLeft, {2, 5, 8}},
    };
    for (const Case& c : cases) {
        std::set<int> found;
        for (int s = 0; s < SpeciesCount; ++s)
            if (HasPicture(c.slot, s))
                found.insert(s);
        EXPECT_EQ(found, c.species) << "slot " << static_cast<int>(c.slot);
    }
}

TEST(Catalogue, PicturePlacesAreThePicturesSpeciesBySpecies)
{
    // Order matters in this comparison: species outside, slots inside, so both pictures of species
    // 0 come before the first of species 1. Swapping the loops would group the places by slot.
    std::vector<PicturePlace> expected;
    for (int s = 0; s < SpeciesCount; ++s)
        for (const Slot slot : SlotOrder)
            if (HasPicture(slot, s))
                expected.push_back({slot, s});
    EXPECT_EQ(std::vector<PicturePlace>(PicturePlaces.begin(), PicturePlaces.end()), expected);
}

TEST(Catalogue, ChoiceListHoldsExactlyTheAnswerKeyNames)
{
    // Multisets ignore order but count repeats, so a name listed twice in place of another is
    // noticed. The positions are checked separately: species 1 and 2, for instance, stand in the
    // list at indices 2 and 1.
    std::multiset<std::string_view> key(AnswerKey.begin(), AnswerKey.end());
    std::multiset<std::string_view> choices(ChoiceList.begin(), ChoiceList.end());
    EXPECT_EQ(key, choices);
    EXPECT_EQ(ChoiceList.front(), AnswerKey[0]);
    EXPECT_EQ(ChoiceList[1], "Hrachor luční");
    EXPECT_EQ(ChoiceList[2], "Jetel luční");
    EXPECT_EQ(ChoiceList[8], "Tolice");
    EXPECT_EQ(ChoiceList[12], "(jetel prostřední)");
}

TEST(Catalogue, NamesKeepCapitalsDiacriticsAndParentheses)
{
    EXPECT_EQ(AnswerKey[0], "Čičorka pestrá");
    EXPECT_EQ(AnswerKey[7], "Úročník lékařský");
    EXPECT_EQ(AnswerKey[13], "(jetel zvrhlý švédský)");
    // "Tolice" is the single name without a space.
    const auto oneWord = std::count_if(AnswerKey.begin(), AnswerKey.end(),
                                       [](std::string_view n) { return n.find(' ') == n.npos; });
    EXPECT_EQ(oneWord, 1);
    for (int s = 12; s < SpeciesCount; ++s)
        EXPECT_TRUE(AnswerKey[s].front() == '(' && AnswerKey[s].back() == ')') << AnswerKey[s];
}

// The whole catalogue row by row: the exact name, its place in the drop-down
// list (from 1) and the species' photographs in slots 0, 2 and 3.
struct SpeciesRow {
    SpeciesIndex index;
    const char* name;
    int listPosition;
    std::int32_t slot0, slot2, slot3;
};

// Row 11 reads: "Tolice" is ninth in the list, so ChoiceList[8], and has a picture in slot 0 only.
const SpeciesRow catalogue[] = {
    {0, "Čičorka pestrá", 1, 1, 1, 0},
    {1, "Jetel luční", 3, 1, 1, 0},
    {2, "Hrachor luční", 2, 1, 1, 1},
    {3, "Jetel nachový", 4, 1, 1, 0},
    {4, "Jetel pochybný", 6, 1, 0, 0},
    {5, "Jetel plazivý", 5, 1, 1, 1},
    {6, "Komonice lékařská", 7, 1, 0, 0},
    {7, "Úročník lékařský", 10, 1, 1, 0},
    {8, "Štírovník růžkatý", 8, 1, 1, 1},
    {9, "Vičenec ligrus", 11, 1, 1, 0},
    {10, "Vojtěška setá", 12, 1, 1, 0},
    {11, "Tolice", 9, 1, 0, 0},
    {12, "(jetel prostřední)", 13, 0, 1, 0},
    {13, "(jetel zvrhlý švédský)", 14, 0, 1, 0},
    {14, "(komonice bílá)", 15, 0, 1, 0},
    {15, "(vikev plotní)", 16, 0, 1, 0},
    {16, "(vikev ptačí)", 17, 0, 1, 0},
    {17, "(vojtěška srpovitá)", 18, 0, 1, 0},
};

TEST(Catalogue, EverySpeciesHasItsNameListPlaceAndPictures)
{
    // Stops before the loop if a species is added to or removed from the catalogue without its row
    // here.
    ASSERT_EQ(std::size(catalogue), static_cast<std::size_t>(SpeciesCount));
    for (const SpeciesRow& row : catalogue) {
        SCOPED_TRACE(row.name);
        const SpeciesIndex s = row.index;
        // Asserted, not merely expected, because s indexes several tables below.
        ASSERT_TRUE(s >= 0 && s < SpeciesCount);
        EXPECT_EQ(AnswerKey[s], row.name);
        ASSERT_TRUE(row.listPosition >= 1 && row.listPosition <= SpeciesCount);
        // listPosition counts from 1 and ChoiceList from 0.
        EXPECT_EQ(ChoiceList[row.listPosition - 1], row.name);
        EXPECT_EQ(PictureSlotFlags.slot0[s], row.slot0);
        EXPECT_EQ(PictureSlotFlags.slot2[s], row.slot2);
        EXPECT_EQ(PictureSlotFlags.slot3[s], row.slot3);
        EXPECT_EQ(HasPicture(Slot::Centre, s), row.slot0 == 1);
        EXPECT_EQ(HasPicture(Slot::Right, s), row.slot2 == 1);
        EXPECT_EQ(HasPicture(Slot::LowerLeft, s), row.slot3 == 1);
    }
}
