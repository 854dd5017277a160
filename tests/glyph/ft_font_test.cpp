// SPDX-License-Identifier: MIT
// The glyph engine core on the generated fonts: advances with kerning, the
// software-italic rule, missing glyphs, sizing, boxes, face metrics and the
// creation of engine fonts. Glyph metrics of the fixtures: 1000-unit em,
// advance 600 (space 300), capitals 50..550 x 0..700, kern A/V -100; the
// vector fonts have a 10-pixel em.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "glyph/ft_bitmap_font.h"
#include "glyph/ks_vector_font.h"
#include "ksfontmgr/c_ptr.h"
#include "support/fixtures.h"
#include "support/freetype_test.h"

using namespace ks::glyph;
using namespace ks::ft;

namespace {

class FTFontTest : public kstest::FreeTypeTest {
protected:
    // A failed creation gives a null handle, which the tests assert on before use. The new font
    // arrives with no reference, and the C_ptr takes the first and owns it from then on.
    static C_ptr<KsFont> Vector(const char* fixture, unsigned faceIndex = 0) {
        return C_ptr<KsFont>(CreateVectorFont(KsString(FixturePath(fixture).c_str()), faceIndex, 72));
    }
};

TEST_F(FTFontTest, AdvanceSumsGlyphsAndKerning) {
    C_ptr<KsFont> kerned = Vector("ks_sans.ttf");
    C_ptr<KsFont> plain = Vector("ks_nokern.ttf");
    ASSERT_TRUE(kerned && plain);
    struct Case {
        const char16_t* text;
        float kernedAdvance, plainAdvance;
    };
    // Kerning belongs to the ordered pair A then V: "AV" is 6 - 1 + 6 = 11, while "VA" stays 12. A
    // space between them breaks the pair, so "A V" is 6 + 3 + 6 = 15. "AVAV" holds the pair twice
    // and loses 2.
    const Case cases[] = {
        {u"", 0, 0},       {u"A", 6, 6},     {u"AV", 11, 12},  {u"VA", 12, 12},
        {u"AVAV", 22, 24}, {u"A V", 15, 15}, {u"AAV", 17, 18},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(kerned->Advance(KsString(c.text)), c.kernedAdvance);
        EXPECT_FLOAT_EQ(plain->Advance(KsString(c.text)), c.plainAdvance);
    }
}

TEST_F(FTFontTest, SoftwareItalicAddsHalfTheFirstAdvance) {
    C_ptr<KsFont> font = Vector("ks_sans.ttf");
    ASSERT_TRUE(font);
    // The flag lengthens the first glyph's advance only. For "AV" the A counts 5 after kerning, so
    // the sum is 7.5 + 6 = 13.5, not 1.5 times 11.
    font->SetSoftwareItalic(true);
    struct Case {
        const char16_t* text;
        float advance;
    };
    // 1.5 x (first glyph with its kerning) + the rest.
    const Case cases[] = {
        {u"", 0}, {u"A", 9}, {u"AV", 1.5f * 5 + 6}, {u"VA", 1.5f * 6 + 6}, {u" A", 1.5f * 3 + 6}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(font->Advance(KsString(c.text)), c.advance);
    // Clearing the flag brings back the plain sum on the same font, so the longer advance is not
    // kept in the glyphs.
    font->SetSoftwareItalic(false);
    EXPECT_FLOAT_EQ(font->Advance(KsString(u"AV")), 11);
}

TEST_F(FTFontTest, UnmappedCodeDrawsGlyphZeroButIsReportedMissing) {
    C_ptr<KsFont> font = Vector("ks_sans.ttf");
    ASSERT_TRUE(font);
    const FTGlyphTable* table = font->Font()->GlyphTable();
    EXPECT_TRUE(font->HasGlyphs(KsString(u"")));
    EXPECT_TRUE(font->HasGlyphs(KsString(u"AV o")));
    // A table without glyphs already counts one slot, so 1 means empty here and 2 means one glyph.
    EXPECT_EQ(table->SlotCount(), 1u);  // HasGlyphs made no glyph

    // The unmapped character stands alone, last and first in turn, so one missing code anywhere is
    // enough for a false result. The last text is a single character of two UTF-16 units.
    for (const char16_t* text : {u"\u00E9", u"A\u00E9", u"\u20ACA", u"\U0001F600"})
        EXPECT_FALSE(font->HasGlyphs(KsString(text)));
    // .notdef advances 600 units like the others.
    EXPECT_FLOAT_EQ(font->Advance(KsString(u"A\u00E9")), 12);
    // Caching glyph 0 under the requested code means that finding a glyph in this table does not
    // prove that the font maps the code. HasGlyphs answers that question.
    EXPECT_NE(table->Glyph(0xE9), nullptr);  // glyph 0, cached under the code
}

TEST_F(FTFontTest, ResizingDiscardsGlyphsAndSizesAt72Dpi) {
    KsVectorFont font(FixturePath("ks_sans.ttf").c_str(), 0);
    ASSERT_EQ(font.Error(), 0);
    // The resolution is kept and reported, but does not scale the outlines. At 96 dpi the em would
    // be 10 x 96 / 72 = 13.3 pixels and the A would advance about 8 instead of 6.
    ASSERT_TRUE(font.SetFaceSize(10, 96));
    EXPECT_EQ(font.CharSize().CharSize(), 10u);
    EXPECT_EQ(font.CharSize().XResolution(), 96u);
    EXPECT_EQ(font.CharSize().YResolution(), 96u);
    // 10 points at 72 dpi: 10 pixels per em, not 13.3.
    EXPECT_FLOAT_EQ(font.Advance(u"A"), 6);
    EXPECT_FLOAT_EQ(font.Ascender(), 8);
    EXPECT_EQ(font.GlyphTable()->SlotCount(), 2u);

    ASSERT_TRUE(font.SetFaceSize(10, 96));  // same size: FreeType is not asked again
    // Setting a size empties the glyph table even when the size is unchanged, so glyph pointers
    // taken earlier must not be used after the call. Looking up A finds nothing until the next
    // Advance makes it again.
    EXPECT_EQ(font.GlyphTable()->SlotCount(), 1u);
    EXPECT_EQ(font.GlyphTable()->Glyph('A'), nullptr);
    EXPECT_FLOAT_EQ(font.Advance(u"A"), 6);
}

TEST_F(FTFontTest, BBoxMergesGlyphBoxesAlongTheAdvance) {
    C_ptr<KsFont> font = Vector("ks_sans.ttf");
    ASSERT_TRUE(font);
    struct Case {
        const char16_t* text;
        FTBounds box;
    };
    // Each box moves right by the advances before it and is then merged. For "XX" the second X
    // ends at 6 + 5.5 = 11.5. For " X" the space's box sits at the origin, so the left edge is 0
    // instead of 3.5, and the right edge is 3 + 5.5 = 8.5.
    const Case cases[] = {
        {u"", FTBounds()},
        {u"X", FTBounds(0.5f, 0, 0, 5.5f, 7, 0)},
        {u"XX", FTBounds(0.5f, 0, 0, 11.5f, 7, 0)},
        {u"AV", FTBounds(0.5f, 0, 0, 10.5f, 7, 0)},  // V moved by 6 - 1
        {u"gA", FTBounds(0.5f, -2, 0, 11.5f, 7, 0)},
        {u" X", FTBounds(0, 0, 0, 8.5f, 7, 0)},  // the space's empty box counts
    };
    for (const Case& c : cases) {
        FTBounds box = font->Font()->BBox(c.text);
        EXPECT_EQ(box, c.box) << "upper x " << box.upperX << " lower y " << box.lowerY;
    }
    EXPECT_FLOAT_EQ(font->CapHeight(), 7);
}

TEST_F(FTFontTest, FaceMetricsAndNames) {
    C_ptr<KsFont> font = Vector("ks_sans.ttf");
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->Ascender(), 8);
    EXPECT_FLOAT_EQ(font->Descender(), -2);
    EXPECT_FLOAT_EQ(font->AscenderRatio(), 0.8f);
    // Ascender is scaled to the 10-pixel em, while FaceAscender and the underline values stay in
    // font units: 800 units and 8 pixels are the same height.
    EXPECT_EQ(font->Font()->FaceAscender(), 800);
    // FreeType moves the post table's -150 down by half the thickness.
    EXPECT_EQ(font->Font()->UnderlinePosition(), -175);
    EXPECT_EQ(font->Font()->UnderlineThickness(), 50);

    KsString name;
    // Name 4 is the full name in the sfnt name table, and name 1, used further down for the
    // collection, is the family.
    ASSERT_TRUE(font->SfntName(4, name));
    EXPECT_EQ(name.Compare(u"KsTest Sans Regular"), 0);
    KsString untouched(u"keep");
    // A name that the font lacks returns false and leaves the caller's string alone, so a default
    // placed there beforehand survives.
    EXPECT_FALSE(font->SfntName(4242, untouched));
    EXPECT_EQ(untouched.Compare(u"keep"), 0);

    bool bold = false, italic = false;
    C_ptr<KsFont> boldFont = Vector("ks_sans_bold.ttf");
    ASSERT_TRUE(boldFont);
    boldFont->Font()->GetFaceStyle(&bold, &italic);
    EXPECT_TRUE(bold);
    EXPECT_FALSE(italic);
}

TEST_F(FTFontTest, EmptyHandleAnswersNeutralValues) {
    // A handle without an engine font can be asked anything: measures are 0 and names are not
    // found. HasGlyphs is the exception to the pattern and answers true, so it can't be used to
    // tell whether a font was loaded.
    KsFont empty(nullptr);
    KsString text(u"AV");
    EXPECT_EQ(empty.Advance(text), 0);
    EXPECT_EQ(empty.Ascender(), 0);
    EXPECT_EQ(empty.Descender(), 0);
    EXPECT_EQ(empty.AscenderRatio(), 0);
    EXPECT_EQ(empty.CapHeight(), 0);
    EXPECT_TRUE(empty.HasGlyphs(text));
    KsString name;
    EXPECT_FALSE(empty.SfntName(4, name));
    // There is no font to hold the flags, so setting them does nothing and they read back as
    // false.
    empty.SetSoftwareBold(true);
    empty.SetSoftwareItalic(true);
    EXPECT_FALSE(empty.IsSoftwareBold());
    EXPECT_FALSE(empty.IsSoftwareItalic());
}

// A copy of a real font cut short: FreeType refuses it.
std::string TruncatedFont() {
    std::string path = testing::TempDir() + "ks_truncated.ttf";
    std::ifstream in(FixturePath("ks_sans.ttf"), std::ios::binary);
    // 200 bytes keep the start of a real font but not the tables behind it, which takes FreeType
    // further than a file that is no font at all.
    std::vector<char> head(200);
    in.read(head.data(), std::streamsize(head.size()));
    // The stream is a temporary that ends with this statement, so the bytes are written and the
    // file closed before the path is returned. gcount limits the write to what was really read.
    std::ofstream(path, std::ios::binary).write(head.data(), in.gcount());
    return path;
}

TEST_F(FTFontTest, CreationFailsCleanlyOnBadFiles) {
    const std::string paths[] = {"", FixturePath("no_such_font.ttf"), FixturePath("not_a_font.ttf"),
                                 TruncatedFont(), FixturePath("")};
    // Failure is a null result from both creators, for an empty or missing path as well as for a
    // file that FreeType refuses.
    for (const std::string& path : paths) {
        KsString wide(path.c_str());
        EXPECT_EQ(CreateBitmapFont(wide, 16, 72), nullptr) << path;
        EXPECT_EQ(CreateVectorFont(wide, 0, 72), nullptr) << path;
    }
    KsString sans(FixturePath("ks_sans.ttf").c_str());
    // Face indexes count from 0, so 1 is already past the end of a file with one face. In the
    // collection below, index 1 is the second face.
    EXPECT_EQ(CreateVectorFont(sans, 1, 72), nullptr);  // one face only
    EXPECT_EQ(CreateVectorFont(sans, 0xFFFFFFFFu, 72), nullptr);
    EXPECT_EQ(CreateBitmapFont(KsString(), 16, 72), nullptr);

    C_ptr<KsFont> second = Vector("ks_pair.ttc", 1);
    ASSERT_TRUE(second);
    KsString family;
    ASSERT_TRUE(second->SfntName(1, family));
    EXPECT_EQ(family.Compare(u"KsTest Beta"), 0);
}

TEST_F(FTFontTest, CreatedFontsHaveTheirSizeAndNoReference) {
    KsString sans(FixturePath("ks_sans.ttf").c_str());
    // Bare pointers, to see the count before any C_ptr touches it. It is 0, so this test owns both
    // fonts and deletes them itself.
    KsFont* bitmap = CreateBitmapFont(sans, 20, 96);
    KsFont* vector = CreateVectorFont(sans, 0, 96);
    ASSERT_TRUE(bitmap && vector);
    EXPECT_EQ(bitmap->refs, 0u);
    EXPECT_EQ(vector->refs, 0u);
    // The size of a bitmap font is in pixels whatever resolution is passed: 0.8 x 20 = 16, though
    // 96 is given. The vector font keeps its 10-pixel em, so 0.8 x 10 = 8.
    EXPECT_FLOAT_EQ(bitmap->Ascender(), 16);  // 20 pixels per em
    EXPECT_FLOAT_EQ(vector->Ascender(), 8);   // always 10
    // At 20 pixels per em each letter advances 12 and the kerning takes 2, so 12 - 2 + 12 = 22,
    // twice the vector font's 11.
    EXPECT_FLOAT_EQ(bitmap->Advance(KsString(u"AV")), 22);
    delete bitmap;
    delete vector;
}

}  // namespace
