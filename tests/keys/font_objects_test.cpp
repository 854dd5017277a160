// SPDX-License-Identifier: MIT
// Font objects, scale and metrics of keys, on the generated test fonts:
// 1000 units per em, capital height 700, ascender 800, descender -200,
// every glyph advancing 600 units (the space 300).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "fontmgr/font_mgr.h"
#include "keys/font_objects.h"
#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"

using namespace ks::fontmgr;
using ks::registry::SizeEntry;
using namespace ks::keys;

namespace {

// Checks when the bitmap and vector fonts of a key's size entry come into being, and the scale and
// metrics read from them. BitmapFontFor and VectorFontFor create a font on demand, and
// GetFontScale creates the vector font when it has to measure. The metric getters, GetVectorFont
// and GetBitmapFont only report what already exists and answer zero or null before that, so the
// order of calls matters in these tests. The resolution is a manager-wide setting that counts at
// the moment a bitmap font is made.
const char* const kSans = "KsTest Sans";

class KeyFontObjects : public ::testing::Test {
protected:
    // The second font serves the case of a capital height of zero.
    ManagerScope fonts{FixturePath("ks_sans.ttf"), FixturePath("ks_nocap.ttf")};
};

TEST_F(KeyFontObjects, BitmapFontIsSizedAtResolutionTimesPointsOver72) {
    // The division by 72 drops the fraction: 100 x 10 / 72 is 13.9 and gives 13 pixels, 300 x 1 /
    // 72 is 4.2 and gives 4, 5 x 15 / 72 is 1.04 and gives 1.
    struct Case {
        int resolution;
        unsigned short points;
        float pixels;
    };
    // Each case its own point size: a size entry keeps the font it made first.
    for (Case c : {Case{96, 12, 16}, Case{100, 10, 13}, Case{72, 14, 14}, Case{300, 1, 4}, Case{5, 15, 1}}) {
        // The resolution has to be in place before BitmapFontFor runs, because a font already made
        // is not resized.
        FontLibSetResolution(c.resolution);
        KsFontKey key = fonts.Key(kSans, c.points);
        C_ptr<KsFont> font = BitmapFontFor(*g_fontMgr, key);
        ASSERT_TRUE(font) << c.resolution << " x " << c.points;
        // The ascender is 0.8 em: it shows the pixel size exactly.
        EXPECT_FLOAT_EQ(key.GetFontAscent(false), 0.8f * c.pixels) << c.resolution << " x " << c.points;
        EXPECT_FLOAT_EQ(key.GetFontDescent(false), -0.2f * c.pixels);
        EXPECT_EQ(BitmapFontFor(*g_fontMgr, key).Get(), font.Get()) << "created once per size entry";
        EXPECT_EQ(key.GetBitmapFont().Get(), font.Get());
    }
}

TEST_F(KeyFontObjects, AbsurdResolutionsGiveNoBitmapFont) {
    // In numbers: 1000000 x 3000 is 3 000 000 000, above the 32-bit limit of 2 147 483 647; 73 x
    // 65535 / 72 is about 66 445, above 65 535; -96 x 12 / 72 is -16; and 71 x 1 / 72 is 0.
    struct Case {
        int resolution;
        unsigned short points;
    };
    // The product overflows 32 bits; the pixel size would pass FreeType's
    // 16-bit pixels per em; a negative pixel size; no resolution at all,
    // which would leave the face unsized and its glyphs unscaled; products
    // below 72 and a small negative resolution, which round to 0 pixels.
    for (Case c : {Case{1000000, 3000}, Case{73, 65535}, Case{-96, 12}, Case{0, 12}, Case{1, 14},
                   Case{-1, 14}, Case{71, 1}}) {
        FontLibSetResolution(c.resolution);
        // The key itself still resolves; only the font is refused, and text and metrics that
        // depend on it come back empty or zero.
        KsFontKey key = fonts.Key(kSans, c.points);
        EXPECT_FALSE(BitmapFontFor(*g_fontMgr, key)) << c.resolution << " x " << c.points;
        EXPECT_FALSE(FontLibCreateTextByBmp(key, KsString(u"A")));
        EXPECT_EQ(key.GetFontAscent(false), 0.0f);
    }
    FontLibSetResolution(72);
    // 12 points was already tried above at -96 and at 0, so this also shows that a refused font is
    // not remembered in the size entry.
    KsFontKey key = fonts.Key(kSans, 12);
    EXPECT_TRUE(BitmapFontFor(*g_fontMgr, key)) << "a later sensible resolution still works";
}

TEST_F(KeyFontObjects, BitmapFontNeedsAStyleAndASizeEntry) {
    KsFontKey key = fonts.Key(kSans, 12);
    KsFontKey noSize = key;
    // An index of -1 means unset and yields no font; an index past the end of its table, as
    // further down, is a caller's error and asserts.
    noSize.SetSize(-1);
    EXPECT_FALSE(BitmapFontFor(*g_fontMgr, noSize));
    EXPECT_FALSE(FontLibCreateTextByBmp(noSize, KsString(u"A")));
    KsFontKey noStyle = key;
    noStyle.SetStyle(-1);
    EXPECT_FALSE(BitmapFontFor(*g_fontMgr, noStyle));
    KsFontKey sizeBeyond = key;
    sizeBeyond.SetSize(99);
    EXPECT_THROW(BitmapFontFor(*g_fontMgr, sizeBeyond), KsStrongAssertFailed);
    KsFontKey familyBeyond = key;
    familyBeyond.SetFamily(99);
    EXPECT_THROW(BitmapFontFor(*g_fontMgr, familyBeyond), KsStrongAssertFailed);
    EXPECT_THROW(VectorFontFor(*g_fontMgr, sizeBeyond), KsStrongAssertFailed);
}

TEST_F(KeyFontObjects, MetricsAppearWithTheVectorFont) {
    KsFontKey key = fonts.Key(kSans, 12);
    KsString text(u"AB");
    // No font exists yet, and asking for metrics must not create one, as the null vector font
    // below confirms.
    EXPECT_EQ(key.GetFontAscent(true), 0.0f);
    EXPECT_EQ(key.GetFontDescent(true), 0.0f);
    EXPECT_EQ(key.GetFontAdvance(text, true), 0.0f);
    EXPECT_EQ(key.GetFontScalePixel(), 0.0f);
    EXPECT_FALSE(key.GetVectorFont());

    // Capital height of the 10-point vector font: 700 / 1000 x 10.
    EXPECT_FLOAT_EQ(key.GetFontScale(), 1.0f / 7.0f);
    EXPECT_TRUE(key.GetIsFontScaleBasedOnHeight());
    // At 10 points the ascender is 800 / 1000 x 10 = 8 and the descender -2. Two glyphs of 600
    // units advance 2 x 6 = 12.
    EXPECT_FLOAT_EQ(key.GetFontAscent(true), 8.0f);
    EXPECT_FLOAT_EQ(key.GetFontDescent(true), -2.0f);
    EXPECT_FLOAT_EQ(key.GetFontAdvance(text, true), 12.0f);
    EXPECT_FLOAT_EQ(key.GetFontScalePixel(), 0.8f);
    EXPECT_EQ(key.GetFontAdvance(KsString(), true), 0.0f);
    // The bitmap side still has nothing.
    EXPECT_EQ(key.GetFontAscent(false), 0.0f);
    EXPECT_EQ(key.GetFontAdvance(text, false), 0.0f);
}

TEST_F(KeyFontObjects, ScaleIsStoredAndCanBeReplaced) {
    KsFontKey key = fonts.Key(kSans, 12);
    float measured = key.GetFontScale();
    // This is a reference into the manager's table, so writing to it changes what the key answers.
    SizeEntry& entry = SizeEntryOf(*g_fontMgr, key);
    EXPECT_EQ(entry.Scale, measured);
    entry.Scale = 0.25f;  // a stored value is returned without measuring
    EXPECT_EQ(key.GetFontScale(), 0.25f);

    key.SetFontScale(2.5f);
    EXPECT_EQ(key.GetFontScale(), 2.5f);
    // A stored 0 means "not measured", so setting it discards the replacement and the next call
    // measures again, back to 1/7.
    key.SetFontScale(0.0f);
    EXPECT_FLOAT_EQ(key.GetFontScale(), 1.0f / 7.0f);
}

TEST_F(KeyFontObjects, ScaleSetBeforeMeasuringKeepsTheHeightFlag) {
    KsFontKey key = fonts.Key(kSans, 12);
    key.SetFontScale(3.0f);
    // The flag is already true before anything is measured; only a measurement that finds no
    // capital height turns it off.
    EXPECT_TRUE(key.GetIsFontScaleBasedOnHeight());
    EXPECT_FALSE(key.GetVectorFont()) << "a stored scale needs no font";
}

TEST_F(KeyFontObjects, ZeroCapitalHeightFallsBackToThePointSize) {
    struct Case {
        unsigned short points;
        float scale;
    };
    // Without a capital height the scale is 1 / point size, so 12 points give 1/12. Zero points
    // would divide by zero and give 1 instead.
    for (Case c : {Case{12, 1.0f / 12.0f}, Case{0, 1.0f}}) {
        KsFontKey key = fonts.Key("KsTest NoCap", 12);
        // Both passes use the same size entry, so the scale stored by the first has to be cleared
        // or the second would get it back unmeasured.
        key.SetFontScale(0.0f);
        // The lookup never makes an entry of 0 points; the entry still may hold one.
        SizeEntryOf(*g_fontMgr, key).PointSize = c.points;
        EXPECT_FLOAT_EQ(key.GetFontScale(), c.scale) << c.points;
        EXPECT_FALSE(key.GetIsFontScaleBasedOnHeight()) << c.points;
    }
}

TEST(KeyFontObjectsDeletedFile, ScaleIsZeroOnEveryCallAndNothingIsCached) {
    // The test works on a copy because it deletes the file, and the fixture is needed by other
    // tests.
    std::string copy = ::testing::TempDir() + "ks_sans_deleted.ttf";
    std::filesystem::copy_file(FixturePath("ks_sans.ttf"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    ManagerScope fonts{copy};
    KsFontKey key = fonts.Key(kSans, 12);
    // The file must go after the key is resolved and before any font is opened: the index then
    // knows a font that can no longer be loaded.
    std::filesystem::remove(copy);
    for (int call = 0; call < 2; ++call) {
        // Zero is returned but also means "not measured" in the entry, so each call tries to open
        // the font again. This differs from the 1.0 that an invalid key answers.
        EXPECT_EQ(key.GetFontScale(), 0.0f) << call;
        EXPECT_FALSE(key.GetVectorFont());
        EXPECT_EQ(SizeEntryOf(*g_fontMgr, key).Scale, 0.0f);
        EXPECT_EQ(key.GetFontAscent(true), 0.0f);
    }
    EXPECT_FALSE(FontLibCreateTextByBmp(key, KsString(u"A")));
    // The last argument may be null when the caller does not want to know about missing glyphs.
    EXPECT_EQ(FontLibCreateTextByVector(key, KsString(u"A"), nullptr), 0.0f);
}

TEST_F(KeyFontObjects, TextBoxIsAdvanceByAscender) {
    KsFontKey key = fonts.Key(kSans, 12);
    // Starting from -1 shows that the call writes zeros instead of leaving the arguments alone.
    float width = -1, height = -1;
    key.GetTextBox(KsString(u"AB"), width, height, false);
    EXPECT_EQ(width, 0.0f) << "no bitmap font yet";
    EXPECT_EQ(height, 0.0f);

    // Creates the vector font; without it the boxes below would be zero as well.
    key.GetFontScale();
    KsFontBox box;
    key.GetTextBox(KsString(u"A B"), box, true);
    // Two letters and a space are 600 + 300 + 600 = 1500 units, which is 15 at 10 points.
    EXPECT_FLOAT_EQ(box.width, 15.0f);
    EXPECT_FLOAT_EQ(box.height, 8.0f) << "the descender plays no part";
    key.GetTextBox(KsString(), box, true);
    EXPECT_EQ(box.width, 0.0f);
    // The height comes from the font and not from the text, so an empty string still has it.
    EXPECT_FLOAT_EQ(box.height, 8.0f);

    FontLibGetTextBox(key, KsString(u"AB"), width, height, true);
    EXPECT_FLOAT_EQ(width, 12.0f);
    EXPECT_FLOAT_EQ(height, 8.0f);
}

TEST_F(KeyFontObjects, FamilyInfoNeedsTheVectorFont) {
    KsFontKey key = fonts.Key(kSans, 12);
    // The old content shows that a failed query empties the string instead of leaving it as it
    // was.
    KsString out(u"left over");
    EXPECT_FALSE(key.GetFontFamilyInfo(4, out));
    EXPECT_TRUE(out.IsEmpty());

    key.GetFontScale();
    // Name 4 is the full font name in the OpenType name table; 999 below is not in this font.
    ASSERT_TRUE(key.GetFontFamilyInfo(4, out));
    EXPECT_EQ(out.Compare(u"KsTest Sans Regular"), 0);
    EXPECT_FALSE(key.GetFontFamilyInfo(999, out));
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(KeyFontObjects, StyleSoftwareSavesAndClearsTheFontFlags) {
    KsFontKey key = fonts.Key(kSans, 12);
    bool italic = true, bold = true;
    // The last argument picks the direction: true copies the two flags into the vector font, false
    // writes the font's flags into the arguments and then clears them in the font.
    key.SetStyleSoftware(italic, bold, false);  // no vector font: arguments untouched
    EXPECT_TRUE(italic);
    EXPECT_TRUE(bold);

    C_ptr<KsFont> font = VectorFontFor(*g_fontMgr, key);
    // The two flags differ here so that a swap of the arguments would be noticed.
    italic = false;
    bold = true;
    key.SetStyleSoftware(italic, bold, true);
    EXPECT_TRUE(font->IsSoftwareBold());
    EXPECT_FALSE(font->IsSoftwareItalic()) << "italic comes first in the argument list";

    italic = true;
    key.SetStyleSoftware(italic, bold, true);
    bool savedItalic = false, savedBold = false;
    // The variables start as false, so true afterwards can only have come from the font.
    key.SetStyleSoftware(savedItalic, savedBold, false);
    EXPECT_TRUE(savedItalic);
    EXPECT_TRUE(savedBold);
    EXPECT_FALSE(font->IsSoftwareBold());
    EXPECT_FALSE(font->IsSoftwareItalic());
}

TEST_F(KeyFontObjects, KeysDifferingInAttributesShareFontObjects) {
    KsFontKey plain = fonts.Key(kSans, 12);
    KsFontKey decorated = plain;
    decorated.SetUnderlined(true);
    decorated.SetOverlined(true);
    // The decorated key measures first and creates the vector font; the plain key then finds it,
    // because fonts belong to the size entry and the attribute byte plays no part in choosing it.
    EXPECT_FLOAT_EQ(decorated.GetFontScale(), plain.GetFontScale());
    // Drawing bitmap text is what creates the bitmap font compared below.
    ASSERT_TRUE(FontLibCreateTextByBmp(plain, KsString(u"A")));
    EXPECT_EQ(decorated.GetVectorFont().Get(), plain.GetVectorFont().Get());
    EXPECT_EQ(decorated.GetBitmapFont().Get(), plain.GetBitmapFont().Get());
    EXPECT_EQ(decorated.GetFontAscent(false), plain.GetFontAscent(false));
    // Another point size means another size entry, and so a vector font of its own.
    KsFontKey otherSize = fonts.Key(kSans, 14);
    EXPECT_NE(otherSize.GetVectorFont().Get(), plain.GetVectorFont().Get());
}

TEST_F(KeyFontObjects, InvalidKeysAnswerNeutralValues) {
    KsFontKey valid = fonts.Key(kSans, 12);
    // With the vector font in place, the zeros below come from the rejected key and not from a
    // font that has yet to be made.
    valid.GetFontScale();
    KsFontKey unset;
    KsFontKey sizeBeyond = valid;
    // Family and style remain good and only the size index is past its table; unlike
    // VectorFontFor, the key's own methods answer neutrally here instead of asserting.
    sizeBeyond.SetSize(42);
    for (const KsFontKey& key : {unset, sizeBeyond}) {
        EXPECT_EQ(key.GetFontScale(), 1.0f);
        EXPECT_FALSE(key.GetIsFontScaleBasedOnHeight());
        EXPECT_EQ(key.GetFontScalePixel(), 0.0f);
        EXPECT_EQ(key.GetFontAscent(true), 0.0f);
        EXPECT_EQ(key.GetFontDescent(true), 0.0f);
        EXPECT_EQ(key.GetFontAdvance(KsString(u"A"), true), 0.0f);
        EXPECT_FALSE(key.GetVectorFont());
        EXPECT_FALSE(key.GetBitmapFont());
        KsFontBox box;
        // The two overloads differ for an invalid key: the box keeps its old values, while the
        // separate width and height are set to zero.
        box.width = 3;
        box.height = 4;
        key.GetTextBox(KsString(u"A"), box, true);
        EXPECT_EQ(box.width, 3.0f);
        EXPECT_EQ(box.height, 4.0f);
        float width = 5, height = 6;
        key.GetTextBox(KsString(u"A"), width, height, true);
        EXPECT_EQ(width, 0.0f);
        EXPECT_EQ(height, 0.0f);
        KsString out(u"x");
        EXPECT_FALSE(key.GetFontFamilyInfo(4, out));
        EXPECT_TRUE(out.IsEmpty());
        key.SetFontScale(9.0f);  // changes nothing
        KsFontKey copy = key;
        bool italic = true, bold = true;
        copy.SetStyleSoftware(italic, bold, false);
        EXPECT_TRUE(italic && bold);
    }
    // The key with the bad size shares family and style with this one, so this shows that the 9.0
    // set through it did not land in the valid entry.
    EXPECT_FLOAT_EQ(valid.GetFontScale(), 1.0f / 7.0f);
}

// A family whose regular is face 0 of one collection and whose bold is face
// 2 of another: each style's fonts come from its own face.
TEST(KeyFontObjectsCollections, EachStyleOpensTheFaceOfItsSlot) {
    ManagerScope fonts{FixturePath("ks_split_a.ttc"), FixturePath("ks_split_b.ttc")};
    for (const bool bold : {false, true}) {
        const std::u16string full = bold ? u"KsTest Split Bold" : u"KsTest Split Regular";
        SCOPED_TRACE(bold ? "bold" : "regular");
        KsFontKey key = fonts.Key("KsTest Split", 12, bold);
        // Both kinds of font are checked, since each has to pick the file and the face index of
        // the key's own style.
        for (const C_ptr<KsFont>& font : {VectorFontFor(*g_fontMgr, key), BitmapFontFor(*g_fontMgr, key)}) {
            ASSERT_TRUE(font);
            KsString name;
            // The full name tells the faces apart, as the family name is the same for both styles.
            ASSERT_TRUE(font->SfntName(4, name));
            EXPECT_EQ(std::u16string(name.Data()), full);
        }
    }
}

TEST(KsFontBoxTest, StartsAtZeroAndAssignsBothFields) {
    KsFontBox box;
    EXPECT_EQ(box.height, 0.0f);
    EXPECT_EQ(box.width, 0.0f);
    KsFontBox source;
    source.height = 1.5f;
    source.width = 2.5f;
    box = source;
    EXPECT_EQ(box.height, 1.5f);
    EXPECT_EQ(box.width, 2.5f);
    KsFontBox moved;
    // The earlier copy left source unchanged, so the move must still find 1.5 and 2.5.
    moved = std::move(source);
    EXPECT_EQ(moved.height, 1.5f);
    EXPECT_EQ(moved.width, 2.5f);
}

}  // namespace
