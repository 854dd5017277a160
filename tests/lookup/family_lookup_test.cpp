// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "fontmgr/font_mgr.h"
#include "lookup/family_lookup.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"

using namespace ks::fontmgr;
using ks::registry::FamilyRecord;
using ks::registry::StyleEntry;

namespace {

// Checks how a family name leads to an index in the manager's table, and how that index leads to a
// font key. Every test gets its own manager from the ManagerScope member, fills the table through
// Add or Append, then searches it or asks for keys. Families are numbered in the order they enter
// the table, so the order of the fill calls decides the expected indices. Add goes through
// registration and may only fill a slot of a known family, while Append puts in a new row.
class FamilyLookupTest : public ::testing::Test {
protected:
    // The name doubles as the file path, so a test can read FilePaths to see which call filled a
    // slot.
    static void Add(const char16_t* name, bool bold = false, bool italic = false) {
        FontLibAddFont(KsString(name), KsString(name), bold, italic);
    }
    // Appends a record as registration would, without the search FontLibAddFont makes.
    static void Append(const char16_t* name) {
        FamilyRecord record;
        record.Name = KsString(name);
        g_fontMgr->Families().Add(record);
    }
    static int Search(const char16_t* name) { return g_fontMgr->SearchFamily(KsString(name)); }
    // For lookups that must succeed: a failure is reported here, but the test goes on with the key
    // as it is.
    static KsFontKey Find(const char16_t* name, unsigned short size, bool bold = false, bool italic = false) {
        KsFontKey key;
        EXPECT_TRUE(FontLibFindFontKey(KsString(name), size, key, bold, italic, false, false));
        return key;
    }
    static FamilyRecord& Family(int index) { return g_fontMgr->Families()[index]; }

    ManagerScope manager_;
};

// Needs Append: Add would merge "Foo (ps)" and "Foo (fnx)" into one family. The rows are Arial 0,
// Foo (ps) 1, Foo (fnx) 2, Bar (ps) 3, Bar (font) 4. "foo (ps)" stops at 1 because base and type
// both match, while plain "Foo" matches neither type and ends at 2.
TEST_F(FamilyLookupTest, SearchComparesBasesIgnoringCaseAndPrefersTheSameType) {
    for (const char16_t* name : {u"Arial", u"Foo (ps)", u"Foo (fnx)", u"Bar (ps)", u"Bar (font)"})
        Append(name);
    // clang-format off
    const std::pair<const char16_t*, int> cases[] = {
        {u"Arial", 0},      {u"ARIAL", 0},       {u"Arial (ps)", 0},  // another type: candidate
        {u"Foo (ps)", 1},   {u"foo (ps)", 1},    {u"Foo (fnx)", 2},
        {u"Foo", 2},        // no exact type: the last candidate in table order
        {u"Bar (font)", 4}, {u"Bar", 4},         {u"Baz", -1},
        {u"", -1},          {u"TTF UNKNOWN", -1}, {u"ttf unknown", -1},
    };
    // clang-format on
    for (const auto& [name, family] : cases) {
        EXPECT_EQ(family, Search(name)) << std::string(name, name + std::char_traits<char16_t>::length(name));
    }
}

// A name without text and the empty name are different names.
TEST_F(FamilyLookupTest, NameWithoutTextEqualsOnlyAnotherWithoutText) {
    Append(nullptr);
    Append(u"");
    const std::pair<KsString, int> cases[] = {{KsString(), 0}, {KsString(u""), 1}};
    // FindName is asked directly, so this compares whole names without the type handling of
    // SearchFamily.
    for (const auto& [name, family] : cases) EXPECT_EQ(family, g_fontMgr->Families().FindName(name));
    EXPECT_EQ(1, Search(u" (ps)")) << "an empty base matches the empty name only";
}

TEST_F(FamilyLookupTest, SearchFollowsATableRefilledDirectly) {
    Append(u"Arial");
    ASSERT_EQ(0, Search(u"Arial"));
    g_fontMgr->Families().RemoveAll();
    // Searches leave their answers in the name cache. A direct change of the table has to be
    // followed by ForgetNames, or the 0 remembered for Arial would now point at Courier.
    g_fontMgr->ForgetNames();
    Append(u"Courier");
    EXPECT_EQ(0, Search(u"Courier"));
    EXPECT_EQ(-1, Search(u"Arial"));
}

TEST_F(FamilyLookupTest, AddingANameOfAnotherTypeFillsTheKnownFamily) {
    Add(u"Foo (ps)");
    // The search made by registration finds base "Foo" under the other type, so no second family
    // appears and the path goes into slot 2, the bold one.
    Add(u"Foo (fnx)", true, false);
    ASSERT_EQ(1u, g_fontMgr->Families().Count());
    EXPECT_EQ(u"Foo (fnx)", Text(Family(0).FilePaths[2]));
}

TEST_F(FamilyLookupTest, SearchFindsLocalizedNamesOfRegisteredFaces) {
    KsSArray<KsString> files;
    files.Add(KsString(FixturePath("ks_sans.ttf").c_str()));
    files.Add(KsString(FixturePath("names_lang.ttf").c_str()));
    // Families follow the order of the files: ks_sans.ttf gives 0, names_lang.ttf gives 1.
    FontLibLoadAllFontOrvex(files);
    ASSERT_EQ(2u, g_fontMgr->Families().Count());
    EXPECT_EQ(1, Search(u"KsTest Deutsch"));
    EXPECT_EQ(1, Search(u"kstest english"));
    KsString english;
    EXPECT_EQ(1, FontLibFindEnglishFontName(KsString(u"KsTest Deutsch"), english));
    EXPECT_EQ(u"KsTest English", Text(english));
    // On a miss the call returns -1 and leaves the output string as it was.
    KsString untouched(u"keep");
    EXPECT_EQ(-1, FontLibFindEnglishFontName(KsString(u"Nothing"), untouched));
    EXPECT_EQ(u"keep", Text(untouched));
    EXPECT_TRUE(FontLibExistFontName(KsString(u"KSTEST SANS")));
    EXPECT_FALSE(FontLibExistFontName(KsString(u"KsTest Mac")));  // Macintosh records are not read
}

TEST_F(FamilyLookupTest, CacheKeepsOneEntryPerExactNameUntilTheTableChanges) {
    Add(u"Arial");
    EXPECT_EQ(0, Search(u"arial"));
    EXPECT_EQ(0, Search(u"Arial"));
    EXPECT_EQ(-1, Search(u"Courier"));
    // "arial", "Arial" and the failed "Courier" each have an entry: spelling counts for the cache
    // though not for the match, and misses are remembered too.
    EXPECT_EQ(3u, g_fontMgr->NameCache().size());
    // A new family must empty the cache, or the remembered -1 for Courier would hide it.
    Add(u"Courier");
    EXPECT_TRUE(g_fontMgr->NameCache().empty());
    EXPECT_EQ(1, Search(u"Courier"));
    Add(u"Courier", true, false);  // a slot of a known family: the cache stays
    EXPECT_EQ(1u, g_fontMgr->NameCache().size());
}

TEST_F(FamilyLookupTest, KeyByNameFallsBackToDefaultThenFirstFamily) {
    KsFontKey key;
    // With an empty table no fallback can answer, so the call fails and the key keeps its initial
    // index of -1.
    EXPECT_FALSE(FontLibFindFontKey(KsString(u"Arial"), 12, key, false, false, false, false));
    EXPECT_EQ(-1, key.FontFamilyIndex());

    Add(u"Arial");
    Add(u"Courier");
    EXPECT_EQ(0, Find(u"Nothing", 12).FontFamilyIndex());
    FontLibSetDefaultFontName(KsString(u"courier"));
    EXPECT_EQ(1, Find(u"Nothing", 12).FontFamilyIndex());
    EXPECT_EQ(0, Find(u"Arial", 12).FontFamilyIndex());
    // A default name that is not in the table is passed over, and the first family answers.
    FontLibSetDefaultFontName(KsString(u"Missing too"));
    EXPECT_EQ(0, Find(u"Nothing", 12).FontFamilyIndex());
    // Asking whether a name exists uses no fallback, although a key lookup for the same name
    // succeeds.
    EXPECT_FALSE(FontLibExistFontName(KsString(u"Nothing")));
}

TEST_F(FamilyLookupTest, KeyByIndexCreatesStylesAndSizesOnce) {
    Add(u"Arial");
    KsFontKey regular12 = Find(u"Arial", 12);
    EXPECT_TRUE(regular12.IsValid());
    EXPECT_EQ(12, regular12.GetFontSize());
    KsFontKey again = Find(u"Arial", 12);
    EXPECT_EQ(regular12.FontStyleIndex(), again.FontStyleIndex());
    EXPECT_EQ(regular12.FontSizeIndex(), again.FontSizeIndex());

    // Size 0 is replaced by 10. As 12 already holds size index 0 of this style, 10 becomes index
    // 1.
    KsFontKey regular0 = Find(u"Arial", 0);
    EXPECT_EQ(10, regular0.GetFontSize());
    EXPECT_EQ(1, regular0.FontSizeIndex());

    KsFontKey boldItalic = Find(u"Arial", 12, true, true);
    // Styles are numbered in the order they are first requested, and each has its own size list,
    // so 12 is at index 0 again.
    EXPECT_EQ(1, boldItalic.FontStyleIndex());
    EXPECT_EQ(0, boldItalic.FontSizeIndex());
    EXPECT_TRUE(boldItalic.IsBold());
    EXPECT_TRUE(boldItalic.IsItalic());
    EXPECT_TRUE(boldItalic.IsSoftware());
    EXPECT_FALSE(regular12.IsSoftware());

    const KsSArray<StyleEntry>& styles = Family(0).Styles;
    ASSERT_EQ(2u, styles.Count());
    EXPECT_EQ(0u, styles[0].Slot);
    EXPECT_EQ(2u, styles[0].Sizes.Count());
    // The style index is not the slot: bold italic is the second style created but uses slot 3.
    EXPECT_EQ(3u, styles[1].Slot);
    EXPECT_TRUE(g_fontMgr->NameCache().count(KsString(u"Arial")));
}

TEST_F(FamilyLookupTest, StyleWithItsOwnFileIsNotSoftware) {
    Add(u"Arial");
    Add(u"Arial", true, false);
    EXPECT_FALSE(Find(u"Arial", 12, true, false).IsSoftware());
    EXPECT_TRUE(Find(u"Arial", 12, false, true).IsSoftware());
}

TEST_F(FamilyLookupTest, KeyDecorationsComeFromTheRequestAndStyleBitsStayClear) {
    Add(u"Arial");
    KsFontKey key;
    // Sets every bit beforehand, so a bit found clear after the lookup was cleared by it.
    key.SetAttributes(char(0xFF));
    ASSERT_TRUE(FontLibFindFontKey(KsString(u"Arial"), 12, char(0x3E), key, KS_PRC_CHARSET_ROMAN));
    EXPECT_TRUE(key.IsUnderlined());
    EXPECT_TRUE(key.IsStrikeOut());
    EXPECT_TRUE(key.IsOverlined());
    EXPECT_FALSE(key.IsWired());
    EXPECT_EQ(char(0x3F), key.GetAttributes());  // bold italic style, set bit, decorations

    // The same key is used again: strikeout and overline from the previous call must go, leaving
    // 0x01 (set) plus 0x08 (underline), which is 0x09.
    ASSERT_TRUE(FontLibFindFontKey(0, 12, key, false, false, true, false));
    EXPECT_TRUE(key.IsUnderlined());
    EXPECT_FALSE(key.IsStrikeOut());
    EXPECT_FALSE(key.IsOverlined());
    EXPECT_EQ(char(0x09), key.GetAttributes());
}

TEST_F(FamilyLookupTest, KeyByIndexRejectsIndicesOutsideTheTable) {
    Add(u"Arial");
    // The sevens are marks that show whether a failed lookup wrote to the key.
    KsFontKey key(7, 7, 7);
    EXPECT_FALSE(FontLibFindFontKey(-1, 12, key, false, false, false, false));
    EXPECT_FALSE(FontLibFindFontKey(1, 12, key, false, false, false, false));
    EXPECT_EQ(7, key.FontFamilyIndex());
    // -1 is the search's answer for "not found" and fails quietly; anything lower breaks a
    // precondition and throws.
    EXPECT_THROW(FontLibFindFontKey(-2, 12, key, false, false, false, false), KsStrongAssertFailed);
}

TEST_F(FamilyLookupTest, FamilyNamesAndTheSymbolKey) {
    Add(u"Arial");
    Add(u"Dozuri RAV");
    KsSArray<KsString> names;
    names.Add(KsString(u"stale"));
    FontLibRetrieveFontFamilies(names);
    ASSERT_EQ(3u, names.Count());  // elements already there stay in front
    EXPECT_EQ(u"stale", Text(names[0]));
    EXPECT_EQ(u"Arial", Text(names[1]));
    EXPECT_EQ(u"Dozuri RAV", Text(names[2]));

    KsFontKey symbol;
    // Registration gave this family its regular file only. The paths are read after this call,
    // which fills all four slots with the same file.
    FontLibGetSymbolFontKey(symbol);
    EXPECT_EQ(1, symbol.FontFamilyIndex());
    EXPECT_EQ(10, symbol.GetFontSize());
    EXPECT_TRUE(symbol.IsTTFSymbols());
    EXPECT_EQ(std::vector<std::u16string>(4, u"Dozuri RAV"),
              (std::vector<std::u16string>{Text(Family(1).FilePaths[0]), Text(Family(1).FilePaths[1]),
                                           Text(Family(1).FilePaths[2]), Text(Family(1).FilePaths[3])}));

    KsString name;
    FontLibGetFontName(1, name);
    EXPECT_EQ(u"Dozuri RAV", Text(name));
    // Here -1 throws as well, unlike in the key lookup by index.
    EXPECT_THROW(FontLibGetFontName(-1, name), KsStrongAssertFailed);
    EXPECT_THROW(FontLibGetFontName(2, name), KsStrongAssertFailed);
}

}  // namespace
