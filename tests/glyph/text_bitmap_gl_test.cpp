// SPDX-License-Identifier: MIT
// Bitmap text through the real offscreen GL host, checked pixel by pixel
// against FreeType's own monochrome rendering of the same glyphs.
#include <string>

#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/freetype_reference.h"
#include "support/gl_text_test.h"
#include "support/manager_scope.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class BitmapTextGL : public GLTextTest {
protected:
    // Draws `text` at 96 dpi and 12 points (16 pixels per em) from window
    // (x, y); returns FreeType's own rendering of it at the same place.
    InkMask DrawAndRenderWithFreeType(const std::string& path, const char* family, const std::u16string& text,
                                      float x, float y) {
        ManagerScope fonts{path};
        FontLibSetResolution(96);
        KsFontKey key = fonts.Key(family, 12);
        EXPECT_TRUE(FontLibCreateTextByBmp(key, KsString(text.c_str())));
        MoveTo(x, y);
        EXPECT_GT(FontLibDrawTextByBmp(key, KsString(text.c_str())), 0.0f);
        const offscreen::Image& picture = Picture();

        FreeTypeReference reference(path);
        EXPECT_TRUE(reference.IsOpen());
        InkMask expected = reference.Render(text, 16, true, x, y, picture.Width(), picture.Height());
        EXPECT_GT(expected.Count(), 0);
        return expected;
    }
};

TEST_F(BitmapTextGL, GlyphInkMatchesFreeTypeMonochrome) {
    struct Case {
        std::string path;
        const char* family;
        std::u16string text;
    };
    const Case cases[] = {
        {FixturePath("ks_sans.ttf"), "KsTest Sans", u"HOX go!"},
        {FixturePath("ks_sans.ttf"), "KsTest Sans", u"AVA"},  // kerned pairs
        {kDejaVu, "DejaVu Sans", u"Hamburgefonstiv (gjpqy) 0123456789"},
    };
    int index = 0;
    for (const Case& c : cases) {
        ClearPicture();
        InkMask expected = DrawAndRenderWithFreeType(c.path, c.family, c.text, 10, 80);
        int differing = DifferingPixels(expected);
        EXPECT_EQ(differing, 0) << c.family << ", case " << index;
        if (differing != 0) SaveComparison(expected, "_case" + std::to_string(index));
        ++index;
    }
}

TEST_F(BitmapTextGL, DecorationsSitWhereTheFaceMetricsPutThem) {
    ManagerScope fonts{FixturePath("ks_sans.ttf")};
    FontLibSetResolution(96);
    KsFontKey key = fonts.Key("KsTest Sans", 12);
    key.SetUnderlined(true);
    key.SetOverlined(true);
    key.SetStrikeOut(true);
    ASSERT_TRUE(FontLibCreateTextByBmp(key, KsString(u"A")));
    const int x = 20, y = 60;
    MoveTo(x, y);
    // At 16 pixels "A" advances 600 units hinted to 10 pixels, a space 300
    // units hinted to 5: the spaces show the bars alone.
    float advance = FontLibDrawTextByBmp(key, KsString(u"A    A"));
    EXPECT_FLOAT_EQ(advance, 40.0f);
    Picture();

    // 16 pixels per em: ascender 12.8, underline at -175 / 800 x 12.8 = -2.8
    // (FreeType's position: the post table's -150 less half of the 50 units
    // thickness), 50 / 800 x 12.8 = 0.8 thick; strike-out halfway between
    // ascender and descender (12.8 - 3.2) / 2 = 4.8. The line along each
    // bar's top edge inks the row holding it; two rows off, nothing.
    const int spaceStart = x + 11, spaceEnd = x + 29;
    for (int row : {y - 3, y + 4, y + 12})
        ExpectBar(spaceStart, spaceEnd, row, row + 1, 1, 1, "bar at row " + std::to_string(row - y));
    EXPECT_EQ(InkIn(x + 42, 0, kWidth, kHeight), 0) << "bars end with the run";
    EXPECT_EQ(InkIn(0, 0, x - 1, kHeight), 0) << "bars start at the origin";
}

TEST_F(BitmapTextGL, MissingGlyphsDrawTheFontsGlyphZero) {
    ManagerScope fonts{FixturePath("ks_sans.ttf")};
    FontLibSetResolution(72);
    KsFontKey key = fonts.Key("KsTest Sans", 20);
    ASSERT_TRUE(FontLibCreateTextByBmp(key, KsString(u"\u00e9")));
    MoveTo(10, 50);
    // The glyph of index 0 is a 500 x 700 box: 10 x 14 pixels at 20 per em.
    EXPECT_FLOAT_EQ(FontLibDrawTextByBmp(key, KsString(u"\u00e9")), 12.0f);
    Picture();
    EXPECT_EQ(InkIn(11, 50, 21, 64), 140);
    EXPECT_EQ(InkIn(0, 0, kWidth, kHeight), 140);
}

TEST_F(BitmapTextGL, LeavesTheHostsStateAsItWas) {
    ManagerScope fonts{FixturePath("ks_sans.ttf")};
    KsFontKey key = fonts.Key("KsTest Sans", 12);
    key.SetUnderlined(true);
    ASSERT_TRUE(FontLibCreateTextByBmp(key, KsString(u"A")));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glEnable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    MoveTo(5, 5);
    GLfloat before[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    FontLibDrawTextByBmp(key, KsString(u"Ab"));
    GLint alignment = 0, rowLength = -1;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_UNPACK_ROW_LENGTH, &rowLength);
    EXPECT_EQ(alignment, 4);
    EXPECT_EQ(rowLength, 0);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    GLfloat after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
