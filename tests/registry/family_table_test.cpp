// SPDX-License-Identifier: MIT
// FamilyTable: records and name index kept in step by the table itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "registry/family_table.h"
#include "support/ks_text.h"

using ks::registry::FamilyRecord;
using ks::registry::FamilyTable;

namespace {

FamilyRecord Named(const KsString& name) {
    FamilyRecord record;
    record.Name = name;
    return record;
}

// The index must not take a refilled table for the one it read, even when
// the new last name's text sits in the very block the old one did (a heap
// may hand it back): here the block is kept and rewritten on purpose.
TEST(FamilyTable, RefilledTableWhoseLastNameReusesTheOldTextBlock) {
    FamilyTable table;
    table.Add(Named(KsString(u"Arial")));
    ASSERT_EQ(0, table.FindName(KsString(u"Arial")));

    KsString reused = table[0].Name;  // shares the text block
    table.RemoveAll();
    ASSERT_EQ(1u, reused.ShareCount());
    const char16_t* block = reused.Data();
    std::u16string(u"Bravo").copy(reused.Buffer(), 5);
    table.Add(Named(reused));
    ASSERT_EQ(block, table[0].Name.Data());

    EXPECT_EQ(0, table.FindName(KsString(u"Bravo")));
    EXPECT_EQ(-1, table.FindName(KsString(u"Arial")));
    EXPECT_EQ(1u, table.FindBase(KsString(u"bravo")).size());
}

TEST(FamilyTable, SortOrdersByNameIgnoringCaseAndTheIndexFollows) {
    FamilyTable table;
    for (const char16_t* name : {u"delta", u"Alpha (ps)", u"charlie", u"Bravo"})
        table.Add(Named(KsString(name)));
    ASSERT_EQ(2, table.FindName(KsString(u"CHARLIE")));
    table.Sort();
    const std::u16string sorted[] = {u"Alpha (ps)", u"Bravo", u"charlie", u"delta"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(sorted[i], Text(table[i].Name));
        EXPECT_EQ(i, table.FindName(table[i].Name));
    }
    ASSERT_EQ(1u, table.FindBase(KsString(u"alpha")).size());
    EXPECT_EQ(0, table.FindBase(KsString(u"alpha"))[0].family);
}

// Of two faces that claim a slot, the one nearer the slot's weight keeps
// it in either order; a tie keeps the first.
TEST(FamilyTable, FillSlotKeepsTheFaceNearestTheSlotsWeight) {
    struct Case {
        int slot;
        uint16_t a, b;
        const char16_t* keeper;  // nullptr: a tie, the first stays
    } cases[] = {
        {0, 600, 300, u"b"},  // URW Bookman Demi (no bold bit) and Light
        {0, 600, 400, u"b"},    {0, 400, 400, nullptr}, {1, 500, 200, u"a"}, {2, 700, 900, u"a"},
        {3, 600, 800, nullptr}, {0, 0, 500, u"a"},  // no weight: the style bits are all there is
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(testing::Message() << "slot " << c.slot << " weights " << c.a << ", " << c.b
                                            << (swapped ? " swapped" : ""));
            FamilyTable table;
            table.Add(Named(KsString(u"Sans")));
            const std::pair<const char16_t*, uint16_t> first{u"a", c.a}, second{u"b", c.b};
            const auto& [firstPath, firstWeight] = swapped ? second : first;
            const auto& [secondPath, secondWeight] = swapped ? first : second;
            table.FillSlot(0, c.slot, KsString(firstPath), 0, firstWeight);
            table.FillSlot(0, c.slot, KsString(secondPath), 0, secondWeight);
            EXPECT_EQ(std::u16string(c.keeper ? c.keeper : firstPath), Text(table[0].FilePaths[c.slot]));
            for (int other = 0; other < 4; ++other) {
                if (other != c.slot) {
                    EXPECT_TRUE(table[0].FilePaths[other].IsEmpty());
                }
            }
        }
    }
}

}  // namespace
