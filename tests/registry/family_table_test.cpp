// SPDX-License-Identifier: MIT
// FamilyTable: records and name index kept in step by the table itself.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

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
    for (const char16_t* name : {u"delta", u"BRAVO", u"Alpha (ps)", u"charlie", u"Bravo"})
        table.Add(Named(KsString(name)));
    ASSERT_EQ(3, table.FindName(KsString(u"CHARLIE")));
    table.Sort();
    const std::u16string sorted[] = {u"Alpha (ps)", u"BRAVO", u"Bravo", u"charlie", u"delta"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sorted[i], Text(table[i].Name));
    for (int i : {0, 3, 4}) EXPECT_EQ(i, table.FindName(table[i].Name));
    EXPECT_EQ(1, table.FindName(KsString(u"bravo"))) << "the first of equal names, as before the sort";
    ASSERT_EQ(1u, table.FindBase(KsString(u"alpha")).size());
    EXPECT_EQ(0, table.FindBase(KsString(u"alpha")).front().family);
    std::vector<int> bravos;
    for (const auto& entry : table.FindBase(KsString(u"bRAVO"))) bravos.push_back(entry.family);
    EXPECT_EQ((std::vector<int>{1, 2}), bravos);

    table.Add(Named(KsString(u"Aardvark")));  // appended after the sort: found, not sorted
    EXPECT_EQ(5, table.FindName(KsString(u"AARDVARK")));
    EXPECT_EQ(1u, table.FindBase(KsString(u"aardvark")).size());
}

// The index upper-cases ASCII units by a table and every other unit by the
// C library, and hashes the result: either way it must answer exactly as
// KsString::CompareNoCase does, in each locale that rule may see.
TEST(FamilyTable, IndexIgnoresCaseExactlyAsCompareNoCase) {
    struct Case {
        const char16_t* stored;
        const char16_t* asked;
    } const cases[] = {
        {u"Arial", u"ARIAL"},
        {u"dejaVu sans MONO", u"DejaVu Sans Mono"},
        {u"Code 3of9", u"CODE 3OF9"},
        {u"Code 3of9", u"Code 3of8"},
        {u"Noto  Sans", u"Noto Sans"},  // spaces count
        {u"Noto Sans", u"Noto Sans "},
        {u"Ångström", u"ÅNGSTRÖM"},  // Latin-1: the locale decides
        {u"écran", u"Écran"},
        {u"straße", u"STRASSE"},  // one unit for one unit, never two
        {u"straße", u"STRAßE"},
        {u"\uFF21\uFF42\uFF43", u"\uFF41\uFF22\uFF23"},  // full-width letters
        {u"\u0131nce", u"INCE"},                         // dotless i: not ASCII, upper-cases to ASCII
        {u"\u017Fans", u"SANS"},                         // long s likewise
        {u"\u212Aelvin", u"kelvin"},                     // the Kelvin sign stays itself
        {u"Noto Sans 日本語", u"NOTO SANS 日本語"},
        {u"", u""},
        {u"", u"A"},
    };
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        if (!std::setlocale(LC_CTYPE, locale)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << locale << ": " << Utf8(c.stored) << " / " << Utf8(c.asked));
            FamilyTable table;
            table.Add(Named(KsString(u"Filler")));
            table.Add(Named(KsString(c.stored)));
            const KsString asked(c.asked);
            const bool equal = KsString(c.stored).CompareNoCase(asked.Data()) == 0;
            EXPECT_EQ(equal ? 1 : -1, table.FindName(asked));
            EXPECT_EQ(equal ? 1u : 0u, table.FindBase(asked).size());
        }
        if (std::string(locale) == "C.UTF-8") {
            // Not vacuous: this locale's rule does fold these.
            EXPECT_EQ(0, KsString(u"écran").CompareNoCase(u"ÉCRAN"));
            EXPECT_EQ(0, KsString(u"\uFF21").CompareNoCase(u"\uFF41"));
        }
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

// A name without text is found only by a name without text; the empty
// text only by the empty text.
TEST(FamilyTable, NameWithoutTextIsNotTheEmptyText) {
    FamilyTable table;
    table.Add(Named(KsString()));
    table.Add(Named(KsString(u"")));
    EXPECT_EQ(0, table.FindName(KsString()));
    EXPECT_EQ(1, table.FindName(KsString(u"")));
    EXPECT_EQ(1u, table.FindBase(KsString()).size());
    EXPECT_EQ(1u, table.FindBase(KsString(u"")).size());
    table.Sort();  // both sort as the empty text, in table order
    EXPECT_EQ(nullptr, table[0].Name.Data());
    EXPECT_EQ(0, table.FindName(KsString()));
    EXPECT_EQ(1, table.FindName(KsString(u"")));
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
