// SPDX-License-Identifier: MIT
// The exported text functions end to end through the public header, on the
// generated test fonts (every glyph advancing 600 units of a 1000-unit em,
// capital height 700: in a 10-pixel em, 6 and 7) and the symbol font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"
#include "support/scratch_dir.h"

namespace {

const char* const kSans = "KsTest Sans";
const float kScale = 1.0f / 7.0f;  // one capital height

class TextExports : public ::testing::Test {
protected:
    ManagerScope fonts{FixturePath("ks_sans.ttf"), FixturePath("dozuri.ttf")};
};

TEST_F(TextExports, VectorTextIsMeasuredInCapitalHeights) {
    KsFontKey key = fonts.Key(kSans, 12);
    bool missing = true;
    EXPECT_FLOAT_EQ(FontLibCreateTextByVector(key, KsString(u"AB"), &missing), 12.0f * kScale);
    EXPECT_FALSE(missing);
    // The kerned pair A V is 100 units closer.
    EXPECT_FLOAT_EQ(FontLibCreateTextByVector(key, KsString(u"AV"), nullptr), 11.0f * kScale);
    // The font now exists, so drawing measures in its own units.
    EXPECT_FLOAT_EQ(FontLibDrawTextByVectorContour(key, KsString(u"AB")), 12.0f);
}

TEST_F(TextExports, MissingGlyphsAreReportedExceptForTheSymbolFont) {
    struct Case {
        const char* family;
        const char16_t* text;
        bool askMissing;
        bool missing;
        bool measures;
    };
    const Case cases[] = {
        {kSans, u"A\u00e9", true, true, false},
        {kSans, u"A\u00e9", false, false, true},  // not asked: glyph 0 is measured
        {kSans, u"", true, false, false},
        {"Dozuri RAV", u"A\u00e9", true, false, true},
    };
    for (const Case& c : cases) {
        KsFontKey key = fonts.Key(c.family, 12);
        bool missing = !c.missing;
        float length = FontLibCreateTextByVector(key, KsString(c.text), c.askMissing ? &missing : nullptr);
        if (c.askMissing) {
            EXPECT_EQ(missing, c.missing) << c.family;
        }
        EXPECT_EQ(length > 0.0f, c.measures) << c.family;
    }
    KsFontKey symbol = fonts.Key("Dozuri RAV", 12);
    EXPECT_TRUE(symbol.IsTTFSymbols());
}

TEST_F(TextExports, InvalidKeysMeasureNothing) {
    KsFontKey valid = fonts.Key(kSans, 12);
    KsFontKey sizeBeyond = valid;
    sizeBeyond.SetSize(40);
    for (const KsFontKey& key : {KsFontKey(), sizeBeyond}) {
        bool missing = true;
        EXPECT_EQ(FontLibCreateTextByVector(key, KsString(u"A"), &missing), 0.0f);
        EXPECT_FALSE(missing);
        EXPECT_EQ(FontLibDrawTextByVectorContour(key, KsString(u"A")), 0.0f);
        float width = 1, height = 1;
        FontLibGetTextBox(key, KsString(u"A"), width, height, true);
        EXPECT_EQ(width, 0.0f);
        EXPECT_EQ(height, 0.0f);
    }
    // The bitmap creation tells an unset size from one outside the list.
    KsFontKey noSize = valid;
    noSize.SetSize(-1);
    EXPECT_FALSE(FontLibCreateTextByBmp(noSize, KsString(u"A")));
    EXPECT_THROW(FontLibCreateTextByBmp(sizeBeyond, KsString(u"A")), KsStrongAssertFailed);
    EXPECT_THROW(FontLibCreateTextByBmp(KsFontKey(), KsString(u"A")), KsStrongAssertFailed)
        << "a family outside the table";
}

TEST_F(TextExports, SoftwareStylesEmboldenAndSlantTheSharedVectorFont) {
    KsFontKey regular = fonts.Key(kSans, 12);
    KsFontKey italic = fonts.Key(kSans, 12, false, true);
    KsFontKey bold = fonts.Key(kSans, 12, true, false);
    ASSERT_TRUE(italic.IsSoftware());
    ASSERT_TRUE(bold.IsSoftware());
    float plain = FontLibCreateTextByVector(regular, KsString(u"AB"), nullptr);
    // Half the first glyph's advance more, for the slant.
    EXPECT_FLOAT_EQ(FontLibCreateTextByVector(italic, KsString(u"AB"), nullptr), 15.0f * kScale);
    EXPECT_TRUE(italic.GetVectorFont()->IsSoftwareItalic());
    EXPECT_FALSE(italic.GetVectorFont()->IsSoftwareBold());
    EXPECT_GT(FontLibCreateTextByVector(bold, KsString(u"AB"), nullptr), plain) << "emboldened advances";
    EXPECT_TRUE(bold.GetVectorFont()->IsSoftwareBold());
    EXPECT_FALSE(regular.GetVectorFont()->IsSoftwareBold());
    EXPECT_FALSE(regular.GetVectorFont()->IsSoftwareItalic());

    // The flags can be saved and cleared around a use, and put back.
    bool savedItalic = false, savedBold = false;
    italic.SetStyleSoftware(savedItalic, savedBold, false);
    EXPECT_TRUE(savedItalic);
    EXPECT_FALSE(savedBold);
    EXPECT_FLOAT_EQ(italic.GetFontAdvance(KsString(u"AB"), true), 12.0f);
    italic.SetStyleSoftware(savedItalic, savedBold, true);
    EXPECT_FLOAT_EQ(italic.GetFontAdvance(KsString(u"AB"), true), 15.0f);
}

TEST_F(TextExports, BitmapTextNeedsItsCreationFirst) {
    KsFontKey key = fonts.Key(kSans, 12);
    EXPECT_EQ(FontLibDrawTextByBmp(key, KsString(u"A")), 0.0f);
    EXPECT_TRUE(FontLibCreateTextByBmp(key, KsString()));
    EXPECT_TRUE(FontLibCreateTextByBmp(key, KsString(u"anything")));
    float width = 0, height = 0;
    FontLibGetTextBox(key, KsString(u"AB"), width, height, false);
    EXPECT_GT(width, 0.0f);
    EXPECT_FLOAT_EQ(height, 9.6f) << "0.8 em of 12 pixels";
}

TEST(TextExportsWithoutManager, AnswerNeutralValues) {
    KsFontKey key(0, 0, 0);
    bool missing = true;
    EXPECT_EQ(FontLibCreateTextByVector(key, KsString(u"A"), &missing), 0.0f);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(FontLibCreateTextByBmp(key, KsString(u"A")));
    EXPECT_EQ(FontLibDrawTextByBmp(key, KsString(u"A")), 0.0f);
    EXPECT_EQ(FontLibDrawTextByVector(key, KsString(u"A"), nullptr, nullptr), 0.0f);
    EXPECT_EQ(FontLibDrawTextByVectorContour(key, KsString(u"A")), 0.0f);
    float width = 1, height = 1;
    FontLibGetTextBox(key, KsString(u"A"), width, height, true);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 0.0f);
}

// A family that stands in for a missing symbol font keeps the symbol key
// (IsTTFSymbols) but not the symbol font's exemption from missing glyphs.
TEST(TextExportsSymbolStandIn, MissingGlyphsOfAStandInAreReported) {
    struct Case {
        std::vector<std::string> files;
        const char16_t* defaultFont;
        const char* symbolFamily;  // the family the symbol key names
        bool exempt;
    };
    const Case cases[] = {
        {{"ks_sans.ttf", "ks_cubic.otf"}, u"", "KsTest Cubic", false},            // family 0
        {{"ks_sans.ttf", "ks_cubic.otf"}, u"KsTest Sans", "KsTest Sans", false},  // the default font
        {{"ks_sans.ttf", "dozuri_lower.ttf"}, u"KsTest Sans", "dozuri rav", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbolFamily);
        ScratchDir dir;
        for (const std::string& file : c.files) dir.Copy(FixturePath(file.c_str()), file);
        KsFontMgrInitializationData init;
        init.DefaultFontName = KsString(c.defaultFont);
        ManagerScope manager(init);
        ASSERT_TRUE(manager.Load({dir.Path()}));
        KsFontKey symbol;
        FontLibGetSymbolFontKey(symbol);
        KsFontKey key;
        ASSERT_TRUE(FontLibFindFontKey(KsString(c.symbolFamily), 12, key, false, false, false, false));
        ASSERT_EQ(symbol.FontFamilyIndex(), key.FontFamilyIndex());
        EXPECT_TRUE(key.IsTTFSymbols());
        bool missing = !c.exempt;
        const float length = FontLibCreateTextByVector(key, KsString(u"A\u00e9"), &missing);
        EXPECT_EQ(!c.exempt, missing);
        EXPECT_EQ(c.exempt, length > 0.0f);
    }
}

}  // namespace
