// SPDX-License-Identifier: GPL-3.0-or-later

#include "quiz/Catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using namespace zelanor;

// Pins the quiz's fixed tables to literal values: the path of a picture file, the species that
// have a picture in each slot, and the spelling of the names. The expected values are written out
// and not derived from the tables, so that a slip in the catalogue fails a comparison instead of
// passing unnoticed.
TEST(Catalogue, PicturePathsAreRelativeWithSlotFolderAndPlainIndex)
{
    EXPECT_EQ(PicturePath(Slot::Centre, 0), "obr/0/0.jpg");
    EXPECT_EQ(PicturePath(Slot::Right, 17), "obr/2/17.jpg");
    EXPECT_EQ(PicturePath(Slot::LowerLeft, 8), "obr/3/8.jpg");
}

TEST(Catalogue, ThirtyPictureFilesInTheThreeSlots)
{
    struct Case { Slot slot; std::set<int> species; };
    // 12 species in the centre, 15 on the right and 3 at the lower left make the thirty of the
    // test's name.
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

TEST(Catalogue, ChoiceListHoldsExactlyTheAnswerKeyNames)
{
    // Multisets ignore the order but count repeats: a name that stands twice in one table and once
    // in the other fails.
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
    const auto oneWord = std::count_if(AnswerKey.begin(), AnswerKey.end(),
                                       [](std::string_view n) { return n.find(' ') == n.npos; });
    EXPECT_EQ(oneWord, 1);
    for (int s = 12; s < SpeciesCount; ++s)
        EXPECT_TRUE(AnswerKey[s].front() == '(' && AnswerKey[s].back() == ')') << AnswerKey[s];
}
