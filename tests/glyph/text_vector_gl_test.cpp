// SPDX-License-Identifier: MIT
// Vector text through the real GLU tessellator and the offscreen GL host.
// The 10-pixel em of the vector font is magnified by the host's matrix and
// compared with FreeType's own monochrome rendering at the same size.
#include <string>

#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/freetype_reference.h"
#include "support/gl_text_test.h"
#include "support/manager_scope.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSans = "KsTest Sans";

class VectorTextGL : public GLTextTest {
protected:
    // Draws `text` magnified `scale` times from window (x, y).
    float Draw(const KsFontKey& key, const std::u16string& text, float x, float y, float scale) {
        KsString string(text.c_str());
        FontLibCreateTextByVector(key, string, nullptr);
        MoveTo(x, y, scale);
        float advance = FontLibDrawTextByVector(key, string, nullptr, nullptr);
        Picture();
        return advance;
    }

    // Ink centre of one row, or -1 when the row is empty.
    double RowCentre(int y) const {
        double sum = 0;
        int count = 0;
        for (int x = 0; x < kWidth; ++x)
            if (Ink(x, y)) {
                sum += x;
                ++count;
            }
        return count ? sum / count : -1;
    }
};

TEST_F(VectorTextGL, FilledGlyphsMatchFreeTypeAtTheSameSize) {
    struct Case {
        std::string path;
        const char* family;
        char16_t ch;
        double tolerance;  // share of the reference ink; the outline strips widen edges
    };
    const Case cases[] = {
        {FixturePath("ks_sans.ttf"), kSans, u'O', 0.08},
        {FixturePath("ks_sans.ttf"), kSans, u'X', 0.10},  // long slanted edges
        {FixturePath("ks_sans.ttf"), kSans, u'o', 0.10},
        {FixturePath("ks_cubic.otf"), "KsTest Cubic", u'o', 0.10},
        {kDejaVu, "DejaVu Sans", u'O', 0.12},
        {kDejaVu, "DejaVu Sans", u'g', 0.12},
        {kDejaVu, "DejaVu Sans", u'&', 0.12},
    };
    const float scale = 15.0f, x = 40.0f, y = 50.0f;
    int index = 0;
    for (const Case& c : cases) {
        ClearPicture();
        ManagerScope fonts{c.path};
        Draw(fonts.Key(c.family, 12), std::u16string(1, c.ch), x, y, scale);
        FreeTypeReference reference(c.path);
        ASSERT_TRUE(reference.IsOpen()) << c.path;
        InkMask expected = reference.Render(std::u16string(1, c.ch), 150, false, x, y, kWidth, kHeight);
        int differing = DifferingPixels(expected);
        ASSERT_GT(expected.Count(), 500) << c.family << " " << char(c.ch);
        EXPECT_LE(differing, c.tolerance * expected.Count())
            << c.family << " '" << char(c.ch) << "': " << differing << " of " << expected.Count();
        if (differing > c.tolerance * expected.Count())
            SaveComparison(expected, "_case" + std::to_string(index));
        ++index;
    }
}

TEST_F(VectorTextGL, TheHoleOfOStaysEmpty) {
    ManagerScope fonts{FixturePath("ks_sans.ttf")};
    // Outer box 50..550 x 0..700, hole 150..450 x 100..600 (units of a
    // 1000-unit em), at 200 pixels per em.
    Draw(fonts.Key(kSans, 12), u"O", 50, 20, 20);
    EXPECT_EQ(InkIn(50 + 32, 20 + 22, 50 + 88, 20 + 118), 0) << "hole";
    EXPECT_EQ(InkIn(50 + 12, 20 + 2, 50 + 28, 20 + 138), 16 * 136) << "left side of the ring";
    EXPECT_EQ(InkIn(50 + 32, 20 + 2, 50 + 88, 20 + 18), 56 * 16) << "bottom of the ring";
    EXPECT_EQ(InkIn(0, 0, 50 + 8, kHeight), 0) << "left of the glyph";
}

TEST_F(VectorTextGL, DecorationsSitWhereTheFaceMetricsPutThem) {
    ManagerScope fonts{FixturePath("ks_sans.ttf"), FixturePath("ks_nounderline.ttf")};
    KsFontKey key = fonts.Key(kSans, 12);
    key.SetUnderlined(true);
    key.SetOverlined(true);
    key.SetStrikeOut(true);
    const int x = 20, y = 50;
    // Magnified 10 times: "O" advances 60 pixels, a space 30.
    EXPECT_FLOAT_EQ(Draw(key, u"O  O", x, y, 10), 18.0f);

    // The face's own numbers: ascender 800, underline position -175 (FreeType
    // gives the bar's middle: the post table's -150 less half of 50).
    FreeTypeReference reference(FixturePath("ks_sans.ttf"));
    ASSERT_TRUE(reference.IsOpen());
    FT_Face face = reference.Face();
    ASSERT_EQ(face->ascender, 800);
    ASSERT_EQ(face->underline_thickness, 50);
    // At 10 x magnification of a 10-pixel em: ascender 80, underline top
    // 80 x position / 800, bars 5 pixels high; strike-out top at (80 - 20) / 2.
    const int underlineTop = y + 80 * face->underline_position / 800;
    const int spaceStart = x + 62, spaceEnd = x + 118;
    // The rows next to a bar's edges hold its outline; the inner rows are full.
    for (int top : {y + 80, y + 30, underlineTop})
        ExpectBar(spaceStart, spaceEnd, top - 4, top - 1, 2, 2, "bar below " + std::to_string(top - y));
    EXPECT_EQ(InkIn(x + 182, 0, kWidth, kHeight), 0) << "bars end with the run";
    EXPECT_EQ(InkIn(0, 0, x - 2, kHeight), 0) << "bars start at the origin";
}

TEST_F(VectorTextGL, ZeroUnderlinePositionDrawsALineOnTheBaseline) {
    ManagerScope fonts{FixturePath("ks_nounderline.ttf")};
    KsFontKey key = fonts.Key("KsTest NoUnderline", 12);
    key.SetUnderlined(true);
    const int x = 20, y = 50;
    Draw(key, u"  ", x, y, 10);
    // Only the line along the degenerate bar's top edge shows: one row.
    int ink = InkIn(0, 0, kWidth, kHeight);
    EXPECT_GE(ink, 58);
    EXPECT_LE(ink, 62);
    EXPECT_EQ(InkIn(x + 2, y - 1, x + 58, y + 1), 56);
}

TEST_F(VectorTextGL, SoftwareBoldAndItalicChangeTheInk) {
    ManagerScope fonts{FixturePath("ks_sans.ttf")};
    struct Case {
        bool bold, italic;
    };
    int regularInk = 0;
    for (Case c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
        ClearPicture();
        KsFontKey key = fonts.Key(kSans, 12, c.bold, c.italic);
        EXPECT_EQ(key.IsSoftware(), c.bold || c.italic);
        // "I" is a 500 x 700 box: 50 x 70 pixels here.
        Draw(key, u"I", 40, 40, 10);
        int ink = InkIn(0, 0, kWidth, kHeight);
        double slant = RowCentre(40 + 68) - RowCentre(40 + 1);
        if (!c.bold && !c.italic) {
            regularInk = ink;
            EXPECT_NEAR(slant, 0.0, 1.0);
        } else if (c.bold) {
            EXPECT_GT(ink, regularInk + 300) << "emboldened";
            EXPECT_NEAR(slant, 0.0, 1.0);
        } else {
            EXPECT_GT(slant, 10.0) << "slanted to the right";
            EXPECT_NEAR(ink, regularInk, 0.1 * regularInk);
        }
    }
}

TEST_F(VectorTextGL, NothingIsDrawnForEmptyTextsAndKeysWithoutAFont) {
    ManagerScope fonts{FixturePath("ks_sans.ttf")};
    KsFontKey key = fonts.Key(kSans, 12);
    key.SetUnderlined(true);
    MoveTo(40, 40, 10);
    EXPECT_EQ(FontLibDrawTextByVector(key, KsString(u"O"), nullptr, nullptr), 0.0f)
        << "the vector font is made by the text creation, not by drawing";
    FontLibCreateTextByVector(key, KsString(u"O"), nullptr);
    EXPECT_EQ(FontLibDrawTextByVector(key, KsString(), nullptr, nullptr), 0.0f);
    KsFontKey noSize = key;
    noSize.SetSize(7);
    EXPECT_EQ(FontLibDrawTextByVector(noSize, KsString(u"O"), nullptr, nullptr), 0.0f);
    EXPECT_THROW(FontLibDrawTextByVector(KsFontKey(), KsString(u"O"), nullptr, nullptr), KsStrongAssertFailed)
        << "a family outside the table";
    Picture();
    EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 0);
}

}  // namespace
