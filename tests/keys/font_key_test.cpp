// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/ksfontmgr.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"

using namespace ks::fontmgr;

namespace {

// Exercises a font key as three table indices (family, style, size) plus one attribute byte, read
// against the tables behind g_fontMgr. Tests that need table entries add families with
// FontLibAddFont and get their keys through Find; the others build keys from raw indices or leave
// them unset. Type, charset and file paths live in the family entry, so keys of one family see
// each other's changes, while underline and similar marks travel with the key itself.
class FontKeyTest : public ::testing::Test {
protected:
    // A failed lookup is only recorded, since EXPECT_TRUE does not stop the test, and the key is
    // then returned as the lookup left it.
    static KsFontKey Find(const char16_t* name, bool bold, bool italic) {
        KsFontKey key;
        EXPECT_TRUE(FontLibFindFontKey(KsString(name), 12, key, bold, italic, false, false));
        return key;
    }

    ManagerScope manager_;
};

TEST_F(FontKeyTest, DefaultKeyIsUnsetAndAnswersNeutrally) {
    FontLibAddFont(KsString(u"Arial"), KsString(u"Arial"), false, false);
    KsFontKey key;
    // An unset key holds -1 in its indices, and IsNull answers true only when none of them is -1.
    EXPECT_FALSE(key.IsNull());
    EXPECT_FALSE(key.IsValid());
    EXPECT_FALSE(key.HasValidFamily());
    EXPECT_EQ(KS_FONT_TYPE_NONE, key.GetType());
    EXPECT_EQ(KS_PRC_CHARSET_NOT_SET, key.GetCharSet());
    EXPECT_EQ(char(0x01), key.GetAttributes());
    EXPECT_TRUE(key.GetFontFamilyName().IsEmpty());
    EXPECT_EQ(0, key.GetFontSize());
    EXPECT_FALSE(key.IsBold() || key.IsItalic() || key.IsSoftware() || key.HasSymbol());
    EXPECT_FALSE(key.LoadInternal());
    EXPECT_TRUE(key.IsTTFSymbols());  // both family indices unset
    // Setting a charset through an unset key must not reach the table: family 0 exists here and
    // has to keep its own value.
    key.SetCharSet(KS_PRC_CHARSET_JAPANESE);
    EXPECT_EQ(KS_PRC_CHARSET_NOT_SET, g_fontMgr->Families()[0].CharSet);
}

TEST_F(FontKeyTest, IsNullTellsAFullySetKeyWithoutTheTable) {
    // IsNull compares with -1 exactly, so {-2, 0, 0} counts as set although -2 is no usable index.
    // No font is added in this test, so IsValid is false even for {0, 0, 0}.
    const struct {
        int family, style, size;
        bool null;
    } cases[] = {{0, 0, 0, true},   {5, 6, 7, true},   {-1, 0, 0, false},
                 {0, -1, 0, false}, {0, 0, -1, false}, {-2, 0, 0, true}};
    for (const auto& c : cases) {
        KsFontKey key(c.family, c.style, c.size);
        EXPECT_EQ(c.null, key.IsNull());
        EXPECT_FALSE(key.IsValid());
    }
}

TEST_F(FontKeyTest, IndicesCopyAndReset) {
    KsFontKey key(1, 2, 3);
    key.SetUnderlined(true);
    KsFontKey copy(key);
    EXPECT_EQ(3, copy.FontSizeIndex());
    EXPECT_TRUE(copy.IsUnderlined());
    // Set replaces the three indices and leaves the attribute byte alone, so the underline copied
    // from key survives.
    copy.Set(4, 5, 6);
    EXPECT_EQ(4, copy.FontFamilyIndex());
    EXPECT_TRUE(copy.IsUnderlined());
    copy.SetFamily(7);
    copy.SetStyle(8);
    copy.SetSize(9);
    EXPECT_EQ(7, copy.FontFamilyIndex());
    EXPECT_EQ(8, copy.FontStyleIndex());
    EXPECT_EQ(9, copy.FontSizeIndex());
    KsFontKey& self = copy;
    // Assigning a key to itself must keep its indices.
    copy = self;
    EXPECT_EQ(9, copy.FontSizeIndex());
    // ReSet goes further than Set: the indices return to -1 and the attributes to the default
    // 0x01. Assigning the result to key therefore also removes the underline key still had.
    copy.ReSet();
    EXPECT_EQ(-1, copy.FontFamilyIndex());
    EXPECT_EQ(char(0x01), copy.GetAttributes());
    key = copy;
    EXPECT_FALSE(key.IsUnderlined());
}

TEST_F(FontKeyTest, AttributeBitsAreSetAndClearedOneByOne) {
    struct Bit {
        void (KsFontKey::*set)(bool);
        bool (KsFontKey::*get)() const;
        char value;
    };
    // The three bits lie outside 0xC1, the pattern each key starts from, so any disturbance of a
    // neighbouring bit shows. For underline, 0xC1 | 0x08 gives 0xC9, and clearing it must give
    // 0xC1 again.
    const Bit bits[] = {
        {&KsFontKey::SetUnderlined, &KsFontKey::IsUnderlined, 0x08},
        {&KsFontKey::SetStrikeOut, &KsFontKey::IsStrikeOut, 0x10},
        {&KsFontKey::SetOverlined, &KsFontKey::IsOverlined, 0x20},
    };
    for (const Bit& bit : bits) {
        KsFontKey key;
        key.SetAttributes(char(0xC1));
        (key.*bit.set)(true);
        EXPECT_TRUE((key.*bit.get)());
        // Both sides are char because 0xC1 does not fit a signed char; comparing with the plain
        // int would fail where char is signed.
        EXPECT_EQ(char(0xC1 | bit.value), key.GetAttributes());
        (key.*bit.set)(false);
        EXPECT_FALSE((key.*bit.get)());
        EXPECT_EQ(char(0xC1), key.GetAttributes());
        EXPECT_TRUE(key.IsStretch());
        EXPECT_TRUE(key.IsWired());
        EXPECT_FALSE(key.IsFixedWidth());
    }
    KsFontKey key;
    // The attributes are one byte wide: 0x108 loses its high bit and adds 0x08 to the default
    // 0x01, giving 0x09.
    key.AddAttributes(EFontAttributes(0x108));
    EXPECT_EQ(char(0x09), key.GetAttributes());
}

TEST_F(FontKeyTest, StyleBitsReportTheStyleNotTheInternalFlags) {
    FontLibAddFont(KsString(u"Arial"), KsString(u"Arial"), false, false);
    KsFontKey regular = Find(u"Arial", false, false);
    // The internal flags are kept apart from the attribute byte, which goes on describing the
    // style the key points to.
    regular.SetInternalBold(true);
    regular.SetInternalItalic(true);
    EXPECT_EQ(char(0x01), regular.GetAttributes());
    EXPECT_FALSE(regular.IsBold());

    KsFontKey boldItalic = Find(u"Arial", true, true);
    EXPECT_TRUE(boldItalic.IsBold());
    EXPECT_TRUE(boldItalic.IsItalic());
    // Bold contributes 0x02 and italic 0x04 on top of the default 0x01, so both together read
    // 0x07.
    EXPECT_EQ(char(0x07), boldItalic.GetAttributes());
    KsFontKey italic = Find(u"Arial", false, true);
    EXPECT_EQ(char(0x05), italic.GetAttributes());
    KsFontKey bold = Find(u"Arial", true, false);
    EXPECT_EQ(char(0x03), bold.GetAttributes());
}

TEST_F(FontKeyTest, FamilyQueriesOfValidKeys) {
    FontLibAddFont(KsString(u"Arial"), KsString(u"Arial"), false, false);
    FontLibAddFont(KsString(u"Courier"), KsString(u"Courier"), false, false);
    KsFontKey a = Find(u"Arial", false, false);
    KsFontKey a2 = Find(u"Arial", true, false);
    KsFontKey c = Find(u"Courier", false, false);
    EXPECT_EQ(u"Arial", Text(a.GetFontFamilyName()));
    EXPECT_EQ(KS_FONT_TYPE_TRUETYPE, a.GetType());
    EXPECT_EQ(12, a.GetFontSize());
    EXPECT_FALSE(a.IsInternal());
    EXPECT_EQ(0.0f, a.GetInternalFontInfo(KS_FONT_INFO_3));
    // A valid key of a family that is not internal asserts here, whereas an unset key just answers
    // false.
    EXPECT_THROW(a.LoadInternal(), KsStrongAssertFailed);

    // The charset is stored per family: a2 has another style of Arial and sees the change, Courier
    // does not.
    a.SetCharSet(KS_PRC_CHARSET_JAPANESE);
    EXPECT_EQ(KS_PRC_CHARSET_JAPANESE, a2.GetCharSet());
    EXPECT_EQ(KS_PRC_CHARSET_NOT_SET, c.GetCharSet());
    // Index 1 is Courier, the second family added; the key holds only the index, so it sees the
    // new type at once.
    g_fontMgr->Families()[1].Type = KS_FONT_TYPE_UG_SYMBOLS;
    EXPECT_TRUE(c.HasSymbol());
}

TEST_F(FontKeyTest, FilePathOfASoftwareStyleIsTheFamilysFirstFile) {
    // Only an italic file is registered, so the bold request below has to be met by a software
    // style.
    FontLibAddFont(KsString(u"Arial"), KsString(u"Arial"), false, true);
    KsFontKey bold = Find(u"Arial", true, false);
    ASSERT_TRUE(bold.IsSoftware());
    // A software style has no file of its own and takes the first non-empty path of the family:
    // slot 0 while it is filled, then slot 1, and an empty string once both are blank.
    g_fontMgr->Families()[0].FilePaths[0] = KsString(u"/fonts/arial.ttf");
    EXPECT_EQ(u"/fonts/arial.ttf", Text(bold.FontFilePath()));
    g_fontMgr->Families()[0].FilePaths[0] = KsString();
    EXPECT_EQ(u"Arial", Text(bold.FontFilePath()));  // the italic slot's
    EXPECT_EQ(u"Arial", Text(Find(u"Arial", false, true).FontFilePath()));
    g_fontMgr->Families()[0].FilePaths[1] = KsString();
    EXPECT_TRUE(bold.FontFilePath().IsEmpty());
}

TEST_F(FontKeyTest, StyleQueriesNeedAFamilyInsideTheTable) {
    FontLibAddFont(KsString(u"Arial"), KsString(u"Arial"), false, false);
    // With one family in the table, index 1 is the first one past its end. HasValidFamily can be
    // asked about it, but the style and path queries assert, so the family has to be checked
    // first.
    KsFontKey outside(1, 0, 0);
    EXPECT_FALSE(outside.HasValidFamily());
    EXPECT_THROW(outside.HasValidStyle(), KsStrongAssertFailed);
    EXPECT_THROW(outside.FontFilePath(), KsStrongAssertFailed);
    KsFontKey noStyle(0, 0, 0);
    EXPECT_TRUE(noStyle.HasValidFamily());
    EXPECT_FALSE(noStyle.HasValidStyle());
    // Called for its side effect: the lookup creates style entry 0 and size entry 0, which makes
    // the raw key (0, 0, 0) valid. Size index 1 still does not exist.
    Find(u"Arial", false, false);
    EXPECT_TRUE(noStyle.HasValidStyle());
    EXPECT_TRUE(noStyle.IsValid());
    EXPECT_FALSE(KsFontKey(0, 0, 1).IsValid());
}

}  // namespace
