// SPDX-License-Identifier: MIT
// Bitmap text through a recording host: the state bracket, the raster
// moves around each image, the row length, and the images themselves
// against FreeType's own monochrome rendering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glyph/ft_bitmap_font.h"
#include "glyph/ft_bitmap_glyph.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_limits.h"
#include "support/fixtures.h"
#include "support/freetype_test.h"
#include "support/recording_host.h"

using namespace ks::glyph;
using namespace ks::ft;

namespace {

using Calls = std::vector<std::string>;

const char kDejaVuSans[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class BitmapFontTest : public kstest::FreeTypeTest {
protected:
    static C_ptr<KsFont> Bitmap(const std::string& path, unsigned pixels) {
        return C_ptr<KsFont>(CreateBitmapFont(KsString(path.c_str()), pixels, 72));
    }
};

const Calls kOpenBracket = {"glPushClientAttrib(0x0001)", "glPushAttrib(0x2000)", "glPixelStorei(0x0CF1,0)",
                            "glPixelStorei(0x0CF5,1)", "glDisable(0x0BE2)"};
const Calls kCloseBracket = {"glPopAttrib()", "glPopClientAttrib()"};

Calls Bracketed(const Calls& inside) {
    Calls all = kOpenBracket;
    all.insert(all.end(), inside.begin(), inside.end());
    all.insert(all.end(), kCloseBracket.begin(), kCloseBracket.end());
    return all;
}

// At 20 pixels per em: capitals are 10 x 14 pixels one pixel right of the
// pen, "g" reaches 4 rows below the baseline, the space has no image.
TEST_F(BitmapFontTest, EachGlyphMovesToItsCornerDrawsAndMovesBack) {
    C_ptr<KsFont> font = Bitmap(FixturePath("ks_sans.ttf"), 20);
    ASSERT_TRUE(font);
    struct Case {
        const char16_t* text;
        Calls glyphs;
    };
    const Case cases[] = {
        {u"", {}},
        {u" ", {"glBitmap(0,0,0,0,0,0,null)", "glBitmap(0,0,0,0,-0,0,null)"}},
        {u"A",
         {"glBitmap(0,0,0,0,1,0,null)", "glPixelStorei(0x0CF2,16)", "glBitmap(10,14,0,0,0,0,data)",
          "glBitmap(0,0,0,0,-1,0,null)"}},
        {u"g",
         {"glBitmap(0,0,0,0,1,-4,null)", "glPixelStorei(0x0CF2,16)", "glBitmap(10,14,0,0,0,0,data)",
          "glBitmap(0,0,0,0,-1,4,null)"}},
        // The second glyph receives the step: 12 pixels less 2 of kerning.
        {u"AV",
         {"glBitmap(0,0,0,0,1,0,null)", "glPixelStorei(0x0CF2,16)", "glBitmap(10,14,0,0,0,0,data)",
          "glBitmap(0,0,0,0,-1,0,null)", "glBitmap(0,0,0,0,11,0,null)", "glPixelStorei(0x0CF2,16)",
          "glBitmap(10,14,0,0,0,0,data)", "glBitmap(0,0,0,0,-1,0,null)"}},
        {u" A",
         {"glBitmap(0,0,0,0,0,0,null)", "glBitmap(0,0,0,0,-0,0,null)", "glBitmap(0,0,0,0,7,0,null)",
          "glPixelStorei(0x0CF2,16)", "glBitmap(10,14,0,0,0,0,data)", "glBitmap(0,0,0,0,-1,0,null)"}},
    };
    kstest::RecordingHost host;
    for (const Case& c : cases) {
        host.ClearCalls();
        font->Font()->Render(c.text, true);
        EXPECT_EQ(host.Calls(), Bracketed(c.glyphs)) << "text of " << KsString(c.text).Length();
    }
}

TEST_F(BitmapFontTest, NothingIsDrawnWithoutGraphicsTable) {
    C_ptr<KsFont> font = Bitmap(FixturePath("ks_sans.ttf"), 20);
    ASSERT_TRUE(font);
    kstest::RecordingHost host({.graphics = false});
    font->Font()->Render(u"AV", true);
    EXPECT_TRUE(host.Calls().empty());
    EXPECT_FLOAT_EQ(font->Advance(KsString(u"AV")), 22);
}

// FreeType's own monochrome image of one character, top row first.
struct Reference {
    int width = 0, rows = 0, pitch = 0;
    std::vector<uint8_t> bytes;
};

Reference RenderedByFreeType(const char* path, unsigned pixels, char16_t code) {
    Reference ref;
    FT_Face face = nullptr;
    if (FT_New_Face(ks::ft::Library(), path, 0, &face)) return ref;
    if (FT_Set_Pixel_Sizes(face, 0, pixels) == 0 && FT_Load_Char(face, code, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) == 0) {
        const FT_Bitmap& b = face->glyph->bitmap;
        ref.width = int(b.width);
        ref.rows = int(b.rows);
        ref.pitch = b.pitch;
        ref.bytes.assign(b.buffer, b.buffer + size_t(b.pitch) * b.rows);
    }
    FT_Done_Face(face);
    return ref;
}

TEST_F(BitmapFontTest, ImagesAreFreeTypesMonochromeRowsBottomFirst) {
    const unsigned kPixels = 24;
    C_ptr<KsFont> font = Bitmap(kDejaVuSans, kPixels);
    ASSERT_TRUE(font);
    const char16_t text[] = u"Fg7@\u00C5";  // none of them is symmetric top to bottom
    kstest::RecordingHost host;
    font->Font()->Render(text, true);
    ASSERT_EQ(host.Bitmaps().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        Reference ref = RenderedByFreeType(kDejaVuSans, kPixels, text[i]);
        ASSERT_GT(ref.rows, 0);
        const kstest::RecordedBitmap& drawn = host.Bitmaps()[i];
        EXPECT_EQ(drawn.width, ref.width);
        ASSERT_EQ(drawn.height, ref.rows);
        EXPECT_EQ(drawn.rowLength, ref.pitch * 8);
        for (int row = 0; row < ref.rows; ++row) {
            const uint8_t* expected = ref.bytes.data() + size_t(ref.rows - 1 - row) * ref.pitch;
            const uint8_t* got = drawn.bytes.data() + size_t(row) * ref.pitch;
            ASSERT_TRUE(std::equal(got, got + ref.pitch, expected))
                << "character " << i << ", row " << row << " from the bottom";
        }
    }
}

// The estimate that decides whether an image is made: never below the
// image FreeType renders, and not far above it.
TEST_F(BitmapFontTest, ImageEstimateBoundsFreeTypesImage) {
    FT_Face face = nullptr;
    ASSERT_EQ(0, FT_New_Face(ks::ft::Library(), kDejaVuSans, 0, &face));
    for (unsigned pixels : {1u, 7u, 24u, 300u, 2000u}) {
        ASSERT_EQ(0, FT_Set_Pixel_Sizes(face, 0, pixels));
        for (char16_t code : u"W.|gAj@") {
            if (!code) continue;
            ASSERT_EQ(0, FT_Load_Char(face, code, FT_LOAD_DEFAULT));
            const uint64_t estimate = MonoImageBytes(face->glyph);
            ASSERT_EQ(0, FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO));
            const FT_Bitmap& b = face->glyph->bitmap;
            const uint64_t rendered = uint64_t(b.pitch) * b.rows;
            EXPECT_GE(estimate, rendered) << pixels << " pixels, U+" << std::hex << int(code);
            EXPECT_LE(estimate, rendered * 2 + 4 * (b.width + b.rows + 4)) << pixels << " pixels";
            EXPECT_EQ(rendered, MonoImageBytes(face->glyph)) << "a bitmap counts exactly";
        }
    }
    FT_Done_Face(face);
}

// Glyphs of 1,000 ems each way: an image of 24,000 pixels square at 12
// pixels per em, past the bound, is never rendered; the glyph still
// advances and the raster position still moves.
TEST_F(BitmapFontTest, GlyphsPastTheImageBoundDrawNothingButAdvance) {
    C_ptr<KsFont> font = Bitmap(FixturePath("far_corners.ttf"), 12);
    ASSERT_TRUE(font);
    EXPECT_FLOAT_EQ(font->Advance(KsString(u"A B")), 8 + 6 + 8) << "10 and 8 units, hinted to whole pixels";
    kstest::RecordingHost host;
    font->Font()->Render(u"AB", true);
    EXPECT_EQ(host.Calls(), Bracketed({"glBitmap(0,0,0,0,0,0,null)", "glBitmap(0,0,0,0,-0,0,null)",
                                       "glBitmap(0,0,0,0,8,0,null)", "glBitmap(0,0,0,0,-0,0,null)"}));
}

// Past the process's image budget, newly drawn glyphs are rendered for
// each draw and dropped: a second draw gives the same images.
TEST_F(BitmapFontTest, ImagesPastTheFontsBudgetAreDrawnAlikeEachTime) {
    const unsigned kPixels = 12000;  // capitals of about 7.6 MB each
    C_ptr<KsFont> font = Bitmap(kDejaVuSans, kPixels);
    ASSERT_TRUE(font);
    const char16_t text[] = u"BDEHKMNORU";
    kstest::RecordingHost host;
    font->Font()->Render(text, true);
    const std::vector<kstest::RecordedBitmap> first = host.Bitmaps();
    ASSERT_EQ(first.size(), 10u);
    uint64_t total = 0;
    for (const kstest::RecordedBitmap& b : first) total += b.bytes.size();
    ASSERT_GT(total, KS_BITMAP_IMAGE_BUDGET) << "the text must pass the budget";
    EXPECT_LE(KeptImageBytes(), KS_BITMAP_IMAGE_BUDGET);
    const Calls firstCalls = host.Calls();
    host.ClearCalls();
    font->Font()->Render(text, true);
    EXPECT_EQ(host.Calls(), firstCalls);
    ASSERT_EQ(host.Bitmaps().size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(host.Bitmaps()[i].bytes, first[i].bytes) << "glyph " << i;
    font = C_ptr<KsFont>();
    EXPECT_EQ(KeptImageBytes(), 0u) << "the font's images went back to the budget";
}

}  // namespace
