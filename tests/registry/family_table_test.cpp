// SPDX-License-Identifier: MIT
// FamilyTable: records and name index kept in step by the table itself.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

#include "platform/char_class.h"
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

// The sort must give the order of comparing upper-cased copies unit by unit
// (the C library's rule, a name without text as the empty text), equal keys
// in table order, whatever the names share: tricky names alone, and many
// names with long common beginnings, as a real set has.
TEST(FamilyTable, SortGivesTheOrderOfUpperCasedCopies) {
    std::vector<KsString> tricky;
    for (const char16_t* name :
         {u"straße",     u"STRASSE",    u"Straße",    u"STRAßE",      u"\u0131nce", u"INCE",
          u"ince",       u"İnce",       u"écran",     u"Écran",       u"ÉCRAN",     u"ecran",
          u"Zed",        u"zed",        u"",          u"a",           u"A",         u"ab",
          u"a b",        u"\uFF41",     u"\uFF21",    u"\u212Aelvin", u"kelvin",    u"Noto Sans",
          u"Noto Sans ", u"Noto  Sans", u"noto sans", u"日本語",      u"\U0001F600"})
        tricky.emplace_back(name);
    tricky.emplace_back();  // without text
    std::vector<KsString> many;
    const char16_t* const parts[] = {u"Noto ",  u"Sans ", u"Serif ", u"s", u"S", u"ß",
                                     u"\u0131", u"I",     u"É",      u"é", u" ", u"UI"};
    uint32_t seed = 12345;
    for (int i = 0; i < 400; ++i) {
        std::u16string name;
        for (int part = 0, count = 1 + i % 6; part < count; ++part) {
            seed = seed * 1103515245u + 12345u;
            name += parts[(seed >> 16) % std::size(parts)];
        }
        many.emplace_back(name.c_str());
    }
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const char* locale : {"C", "C.UTF-8"}) {
        if (!std::setlocale(LC_CTYPE, locale)) continue;
        for (const std::vector<KsString>* names : {&tricky, &many}) {
            SCOPED_TRACE(testing::Message() << locale << ", " << names->size() << " names");
            FamilyTable table;
            std::vector<std::pair<std::u16string, int>> expected;
            for (const KsString& name : *names) {
                FamilyRecord record = Named(name);
                record.FaceIndex = int32_t(table.Count());  // which record it was
                table.Add(std::move(record));
                std::u16string upper;
                for (const char16_t unit : Text(name)) upper.push_back(ks::platform::ToUpperUnit(unit));
                expected.emplace_back(upper, int(expected.size()));
            }
            std::stable_sort(expected.begin(), expected.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            table.Sort();
            for (size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(expected[i].second, table[int(i)].FaceIndex)
                    << "at " << i << ": " << Utf8(table[int(i)].Name);
                EXPECT_EQ(table[int(i)].Name.Data(), (*names)[size_t(expected[i].second)].Data());
            }
            for (const KsString& name : *names) {  // the index follows: the first of equal names
                if (!name.Data()) continue;
                int first = -1;
                for (int i = 0; i < int(table.Count()) && first < 0; ++i) {
                    if (table[i].Name.Data() && table[i].Name.CompareNoCase(name.Data()) == 0) first = i;
                }
                EXPECT_EQ(first, table.FindName(name)) << Utf8(name);
            }
        }
    }
    std::setlocale(LC_CTYPE, saved.c_str());
}

// The first questions by base are answered by a walk over the names, the
// later ones by the index: both must give the same entries in the same
// order, marked and localized names included, before and after a sort and
// an append.
TEST(FamilyTable, WalkAndIndexByBaseGiveTheSameEntries) {
    // The table as it stands after `steps`: 0 filled, 1 then sorted, 2 then
    // one more family appended.
    const auto fill = [](FamilyTable& table, int steps) {
        const auto add = [&](const char16_t* name, std::vector<Qorm::TString> localized = {}) {
            FamilyRecord record = Named(name ? KsString(name) : KsString());
            record.LocalizedNames = std::move(localized);
            table.Add(std::move(record));
        };
        add(u"Arial (ps)");
        add(u"arial");
        // Localized names as registration keeps them, in UTF-8: one malformed
        // (no 16-bit form: the key of no text) behind an ASCII first byte.
        add(u"Mincho", {Qorm::TString(u"明朝"), Qorm::TString(u"ARIAL"), Qorm::TString("Ar\xff")});
        add(u"Arial (font)");
        add(nullptr);
        add(u"");
        add(u" (ps)");
        add(u"Arial Black");
        add(u"Ari");
        add(u"\u0131nce", {Qorm::TString("Ince (fnx)"), Qorm::TString("\xc4\xb1nce")});
        if (steps >= 1) table.Sort();
        if (steps >= 2) add(u"ARIAL (ps)");
    };
    const std::vector<KsString> asked = {
        KsString(u"ARIAL"),       KsString(u"arial black"), KsString(u"明朝"), KsString(u"Ari"),
        KsString(u"Ar"),          KsString(u"INCE"),        KsString(u""),     KsString(),
        KsString(u"Mincho (ps)"), KsString(u"Nothing")};
    using Answer = std::vector<std::pair<int, int>>;
    const auto answer = [](const FamilyTable& table, const KsString& base) {
        Answer entries;
        for (const auto& entry : table.FindBase(base)) entries.emplace_back(entry.family, entry.type);
        EXPECT_EQ(entries.size(), table.FindBase(base).size());
        return entries;
    };
    std::vector<Answer> walked[3];
    for (int steps = 0; steps < 3; ++steps) {
        FamilyTable indexed;
        fill(indexed, steps);
        for (uint32_t i = 0; i < ks::registry::FamilyNameIndex::kScansBeforeIndex; ++i)
            answer(indexed, KsString(u"Filler"));
        for (const KsString& base : asked) {
            FamilyTable fresh;  // its first question: a walk
            fill(fresh, steps);
            walked[steps].push_back(answer(fresh, base));
            EXPECT_EQ(walked[steps].back(), answer(indexed, base)) << steps << ": " << Utf8(base);
        }
    }
    EXPECT_EQ((Answer{{0, KS_FONT_TYPE_POSTSCRIPT},
                      {1, KS_FONT_TYPE_TRUETYPE},
                      {2, KS_FONT_TYPE_TRUETYPE},
                      {3, KS_FONT_TYPE_CATIA}}),
              walked[0][0]);
    EXPECT_EQ((Answer{{2, KS_FONT_TYPE_NONE}, {4, KS_FONT_TYPE_NONE}}), walked[0][7])
        << "a name without text (or 16-bit form) only for a name without text";
    EXPECT_EQ((Answer{{5, KS_FONT_TYPE_NONE}, {6, KS_FONT_TYPE_POSTSCRIPT}}), walked[0][6]);
    EXPECT_TRUE(walked[0][4].empty()) << "a shorter base is no match";
    EXPECT_EQ(10, walked[2][0].back().first) << "the family appended after the sort";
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
