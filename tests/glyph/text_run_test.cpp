// SPDX-License-Identifier: MIT
// Text runs through a recording host: the GL state around the glyphs, line
// smoothing, the decoration bars and the contour stream, call by call.
// Test font: 1000 units per em, ascender 800, descender -200, underline
// at -175 as FreeType reports it (the middle of a 50-unit bar), every glyph
// advancing 600 units, a space 300.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "glyph/ks_vector_font.h"
#include "glyph/text_run.h"
#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/freetype_reference.h"
#include "support/freetype_test.h"
#include "support/manager_scope.h"
#include "support/recording_host.h"

using namespace ks::fontmgr;

namespace {

using Calls = std::vector<std::string>;
const char* const kSans = "KsTest Sans";

// A float as the recording host writes it (-0 included).
std::string Text(float value) {
    // The shortest round-trip form of a float fits easily in 32 characters, so the error code is
    // not looked at. std::to_chars writes no terminating zero, so the string is built from the
    // written range: 2.0f gives "2" and -0.0f gives "-0".
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

Calls Slice(const Calls& calls, size_t from, size_t count) {
    // Both ends are clamped, so a record shorter than expected fails the comparison instead of
    // running past the end: of 10 calls, from 9 and count 4 give the one last call.
    if (from > calls.size()) return {};
    return Calls(calls.begin() + from, calls.begin() + std::min(calls.size(), from + count));
}

// The calls after the run's glPopMatrix: the decorations of a graphics run.
Calls AfterPopMatrix(const Calls& calls) {
    // The first pop ends the search, so everything after it takes part in the comparison, even a
    // second matrix bracket. An empty result means either that nothing followed the pop or that
    // there was no pop.
    for (size_t i = 0; i < calls.size(); ++i)
        if (calls[i] == "glPopMatrix()") return Calls(calls.begin() + i + 1, calls.end());
    return {};
}

// The values are text as the host writes them, so "8" and "8.0" would differ. A bar is its four
// corners, from top left round to bottom left, then the top edge once more as a line, which still
// shows when top and bottom coincide.
Calls GraphicsBar(const std::string& top, const std::string& bottom, const std::string& length) {
    return {"glBegin(0x0007)",
            "glVertex2f(0," + top + ")",
            "glVertex2f(" + length + "," + top + ")",
            "glVertex2f(" + length + "," + bottom + ")",
            "glVertex2f(0," + bottom + ")",
            "glEnd()",
            "glBegin(0x0001)",
            "glVertex2f(0," + top + ")",
            "glVertex2f(" + length + "," + top + ")",
            "glEnd()"};
}

// The host's calls less the tessellation that the first draw of a glyph
// makes when the graphics table is installed.
Calls WithoutTessellation(const Calls& calls) {
    // rfind with position 0 is a prefix test. Matrix and drawing calls start with "gl" but not
    // "glu", and contour calls with neither, so both stay in the list in their order.
    Calls kept;
    for (const std::string& call : calls)
        if (call.rfind("glu", 0) != 0) kept.push_back(call);
    return kept;
}

Calls Concat(std::initializer_list<Calls> parts) {
    Calls all;
    for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class TextRun : public ::testing::Test {
protected:
    // Drawing does not make a vector font: a key taken straight from fonts.Key draws nothing and
    // returns 0. The text creation here makes the font, so tests that expect ink start from this
    // key.
    KsFontKey VectorKey(const char* family = kSans) {
        KsFontKey key = fonts.Key(family, 12);
        FontLibCreateTextByVector(key, KsString(u"A"), nullptr);
        return key;
    }

    ManagerScope fonts{FixturePath("ks_sans.ttf"), FixturePath("ks_nounderline.ttf")};
};

TEST_F(TextRun, LineSmoothingIsPushedExceptForStrokeFontsAndMultisampling) {
    struct Case {
        EFontType type;
        bool isEnabledSlot;
        bool multisample;
        bool pushes;
    };
    const Case cases[] = {
        {KS_FONT_TYPE_TRUETYPE, true, false, true},   {KS_FONT_TYPE_TRUETYPE, true, true, false},
        {KS_FONT_TYPE_TRUETYPE, false, true, true},  // no glIsEnabled: multisampling counts as off
        {KS_FONT_TYPE_POSTSCRIPT, true, false, true}, {KS_FONT_TYPE_CATIA, true, false, false},
        {KS_FONT_TYPE_UG, true, false, false},        {KS_FONT_TYPE_UG_SYMBOLS, false, false, false},
        {KS_FONT_TYPE_CREO, true, false, true},
    };
    KsFontKey key = VectorKey();
    for (const Case& c : cases) {
        // The type is overwritten in the manager's family table, where the run looks it up, so one
        // key and one font serve every case.
        g_fontMgr->Families()[key.FontFamilyIndex()].Type = c.type;
        kstest::RecordingOptions options;
        options.isEnabled = c.isEnabledSlot;
        options.multisample = c.multisample;
        kstest::RecordingHost host(options);
        FontLibDrawTextByVector(key, KsString(u"A"), nullptr, nullptr);
        const Calls& calls = host.Calls();
        ASSERT_FALSE(calls.empty());
        // Without decorations the matrix bracket is the outermost pair. A decorated run would end
        // with its bars instead.
        EXPECT_EQ(calls.front(), "glPushMatrix()");
        EXPECT_EQ(calls.back(), "glPopMatrix()");
        Calls smoothing = host.CallsStartingWith("glPushAttrib");
        Calls enables = host.CallsStartingWith("glEnable");
        Calls pops = host.CallsStartingWith("glPopAttrib");
        if (c.pushes) {
            EXPECT_EQ(smoothing, Calls{"glPushAttrib(0x0004)"}) << c.type;
            EXPECT_EQ(enables, Calls{"glEnable(0x0B20)"}) << c.type;
            EXPECT_EQ(pops, Calls{"glPopAttrib()"}) << c.type;
            EXPECT_EQ(calls[calls.size() - 2], "glPopAttrib()") << "popped before the matrix";
        } else {
            // A run without smoothing must leave the attribute stack alone, so the push and the
            // pop have to be absent as well as the enable.
            EXPECT_TRUE(smoothing.empty()) << c.type << " multisample " << c.multisample;
            EXPECT_TRUE(enables.empty()) << c.type;
            EXPECT_TRUE(pops.empty()) << c.type;
        }
    }
}

TEST_F(TextRun, BitmapRunNestsTheBitmapBracketInsideTheRun) {
    KsFontKey key = fonts.Key(kSans, 12);
    // An empty text is enough to make the bitmap font of this key, and the draw of "A" below
    // depends on that font.
    ASSERT_TRUE(FontLibCreateTextByBmp(key, KsString()));
    kstest::RecordingHost host;
    EXPECT_GT(FontLibDrawTextByBmp(key, KsString(u"A")), 0.0f);
    const Calls& calls = host.Calls();
    // The first nine calls open the run: the matrix, the multisampling query and the smoothing
    // bracket, then the bitmap bracket with its pixel store settings. What follows the first
    // glyph's four calls is not compared until the closing four.
    EXPECT_EQ(Slice(calls, 0, 9),
              (Calls{"glPushMatrix()", "glIsEnabled(0x809D)", "glPushAttrib(0x0004)", "glEnable(0x0B20)",
                     "glPushClientAttrib(0x0001)", "glPushAttrib(0x2000)", "glPixelStorei(0x0CF1,0)",
                     "glPixelStorei(0x0CF5,1)", "glDisable(0x0BE2)"}));
    // The glyph, as FreeType renders it alone: a raster move from the pen
    // (0, 0) to the image's lower-left corner, the row length, the image,
    // and the move back by the image's own offset.
    FreeTypeReference reference(FixturePath("ks_sans.ttf"));
    // The face belongs to the reference, which has to stay in scope while the slot is read. The
    // slot holds one glyph at a time, so a further load on this face would replace its values.
    FT_Face face = reference.Face();
    ASSERT_TRUE(face);
    // Sizes are in 1/64 point: 12 * 64 at 72 dpi is 12 pixels per em, and a width of 0 means the
    // same as the height.
    ASSERT_EQ(FT_Set_Char_Size(face, 0, 12 * 64, 72, 72), 0);
    ASSERT_EQ(FT_Load_Char(face, 'A', FT_LOAD_RENDER | FT_LOAD_TARGET_MONO), 0);
    const FT_GlyphSlot slot = face->glyph;
    const float left = float(slot->bitmap_left);
    // How far the image reaches below the baseline: 10 rows with a top of 8 give 2. rows is
    // unsigned, so without the cast a top above the row count would wrap to a huge number instead
    // of going negative.
    const float drop = float(int(slot->bitmap.rows) - slot->bitmap_top);
    const std::string width = std::to_string(slot->bitmap.width);
    const std::string rows = std::to_string(slot->bitmap.rows);
    // The sums with 0.0f matter because the text keeps the sign of zero. A drop of 0 gives "0"
    // from 0.0f - drop, where -drop would give "-0"; the move back negates left directly, so a
    // left of 0 reads "-0" there. The row length is in pixels, eight per byte of pitch: a pitch of
    // 2 gives 16.
    EXPECT_EQ(Slice(calls, 9, 4),
              (Calls{"glBitmap(0,0,0,0," + Text(0.0f + left) + "," + Text(0.0f - drop) + ",null)",
                     "glPixelStorei(0x0CF2," + std::to_string(slot->bitmap.pitch * 8) + ")",
                     "glBitmap(" + width + "," + rows + ",0,0,0,0,data)",
                     "glBitmap(0,0,0,0," + Text(-left) + "," + Text(drop) + ",null)"}));
    // The brackets close in reverse order: bitmap attributes, client attributes, smoothing,
    // matrix.
    EXPECT_EQ(Slice(calls, calls.size() - 4, 4),
              (Calls{"glPopAttrib()", "glPopClientAttrib()", "glPopAttrib()", "glPopMatrix()"}));
}

TEST_F(TextRun, DecorationsFollowTheGlyphsInTheRunsFrame) {
    KsFontKey key = VectorKey();
    key.SetUnderlined(true);
    key.SetOverlined(true);
    key.SetStrikeOut(true);
    kstest::RecordingHost host;
    // 600 of 1000 units at a 10-pixel em are 6 pixels, and the same advance is the length of the
    // bars.
    EXPECT_FLOAT_EQ(FontLibDrawTextByVector(key, KsString(u"A"), nullptr, nullptr), 6.0f);
    // 10-pixel em: ascender 8, descender -2; underline at -175 / 800 x 8 =
    // -1.75, 50 / 800 x 8 = 0.5 thick; strike-out at (8 - 2) / 2 = 3.
    EXPECT_EQ(AfterPopMatrix(host.Calls()),
              Concat({GraphicsBar("-1.75", "-2.25", "6"), GraphicsBar("8", "7.5", "6"),
                      GraphicsBar("3", "2.5", "6")}))
        << "underline, overline, strike-out";
}

TEST_F(TextRun, EachDecorationAlone) {
    struct Case {
        void (KsFontKey::*set)(bool);
        Calls bar;
    };
    // Two glyphs of 6 pixels make bars of 12, so one bar spans the whole run rather than each
    // glyph having its own.
    const Case cases[] = {
        {&KsFontKey::SetUnderlined, GraphicsBar("-1.75", "-2.25", "12")},
        {&KsFontKey::SetOverlined, GraphicsBar("8", "7.5", "12")},
        {&KsFontKey::SetStrikeOut, GraphicsBar("3", "2.5", "12")},
    };
    for (const Case& c : cases) {
        // A fresh key for each case, or the decorations set by earlier cases would be drawn too.
        KsFontKey key = VectorKey();
        (key.*c.set)(true);
        kstest::RecordingHost host;
        FontLibDrawTextByVector(key, KsString(u"AB"), nullptr, nullptr);
        EXPECT_EQ(AfterPopMatrix(host.Calls()), c.bar);
    }
}

TEST_F(TextRun, UnderlineOfAFaceWithoutPositionIsADegenerateBarOnTheBaseline) {
    KsFontKey key = VectorKey("KsTest NoUnderline");
    key.SetUnderlined(true);
    kstest::RecordingHost host;
    FontLibDrawTextByVector(key, KsString(u"A"), nullptr, nullptr);
    // Both edges are at 0, so the thickness vanishes along with the position, yet the bar's calls
    // are still made in full.
    EXPECT_EQ(AfterPopMatrix(host.Calls()), GraphicsBar("0", "0", "6"));
}

TEST_F(TextRun, ContourRunStreamsGlyphsThenBarsWithTheirOwnNesting) {
    KsFontKey key = VectorKey();
    key.SetUnderlined(true);
    kstest::RecordingHost host;
    // "A" is one 500 x 700 box: its contour is the box's four corners and
    // the first once more, at the pen of the second glyph (6, 0).
    EXPECT_FLOAT_EQ(FontLibDrawTextByVectorContour(key, KsString(u" A")), 9.0f);
    // The space advances 3 pixels, so the box of "A", 0.5 to 5.5, lands at 3.5 to 8.5, and the bar
    // runs from 0 to 9 with the space included. The filter removes tessellation alone, so a matrix
    // or attribute call in a contour run would fail here.
    EXPECT_EQ(WithoutTessellation(host.Calls()),
              (Calls{"PolygonBegin()", "ContourBegin()", "ContourVertex(3.5,0)", "ContourVertex(3.5,7)",
                     "ContourVertex(8.5,7)", "ContourVertex(8.5,0)", "ContourVertex(3.5,0)", "ContourEnd()",
                     "PolygonEnd()",
                     // the bar: polygon inside the contour, not closed
                     "ContourBegin()", "PolygonBegin()", "ContourVertex(0,-1.75)", "ContourVertex(9,-1.75)",
                     "ContourVertex(9,-2.25)", "ContourVertex(0,-2.25)", "PolygonEnd()", "ContourEnd()"}));
}

TEST_F(TextRun, WithoutItsTableARunOnlyMeasures) {
    struct Case {
        bool graphicsTable, contourTable, graphicsRun;
    };
    KsFontKey key = VectorKey();
    key.SetUnderlined(true);
    // In each case the other kind of table is installed, which shows that a run does not fall back
    // on it. The second case can still tessellate, since its graphics table is there, hence the
    // filter below.
    for (Case c : {Case{false, true, true}, Case{true, false, false}}) {
        kstest::RecordingOptions options;
        options.graphics = c.graphicsTable;
        options.contour = c.contourTable;
        kstest::RecordingHost host(options);
        KsString text(u"AB");
        float advance = c.graphicsRun ? FontLibDrawTextByVector(key, text, nullptr, nullptr)
                                      : FontLibDrawTextByVectorContour(key, text);
        EXPECT_FLOAT_EQ(advance, 12.0f) << c.graphicsRun;
        EXPECT_TRUE(WithoutTessellation(host.Calls()).empty()) << c.graphicsRun;
    }
}

TEST_F(TextRun, NoFontOrNoTextDrawsNothing) {
    // Every key is underlined, so a bar drawn for a run without glyphs would show in the record.
    KsFontKey measured = VectorKey();
    measured.SetUnderlined(true);
    KsFontKey unmeasured = fonts.Key(kSans, 30);
    unmeasured.SetUnderlined(true);
    // The key is a value: changing the size or family of a copy leaves the measured key as it was.
    KsFontKey sizeBeyond = measured;
    sizeBeyond.SetSize(9);
    kstest::RecordingHost host;
    EXPECT_EQ(FontLibDrawTextByVector(measured, KsString(), nullptr, nullptr), 0.0f);
    EXPECT_EQ(FontLibDrawTextByVectorContour(measured, KsString()), 0.0f);
    EXPECT_EQ(FontLibDrawTextByVector(unmeasured, KsString(u"A"), nullptr, nullptr), 0.0f);
    EXPECT_EQ(FontLibDrawTextByBmp(unmeasured, KsString(u"A")), 0.0f);
    EXPECT_EQ(FontLibDrawTextByVectorContour(unmeasured, KsString(u"A")), 0.0f);
    EXPECT_EQ(FontLibDrawTextByVector(sizeBeyond, KsString(u"A"), nullptr, nullptr), 0.0f);
    EXPECT_EQ(FontLibDrawTextByBmp(sizeBeyond, KsString(u"A")), 0.0f);
    // One host records all seven draws above, so a single stray call from any of them fails here.
    EXPECT_TRUE(host.Calls().empty());
    // A size without a font returns 0, but a family index outside the table is a broken
    // precondition and throws. Two families are loaded, so 5 is outside.
    KsFontKey familyBeyond = measured;
    familyBeyond.SetFamily(5);
    EXPECT_THROW(FontLibDrawTextByVector(familyBeyond, KsString(u"A"), nullptr, nullptr),
                 KsStrongAssertFailed);
}

TEST_F(TextRun, MeshAndBoxArgumentsAreLeftUntouched) {
    KsFontKey key = VectorKey();
    kstest::RecordingHost host;
    unsigned char meshBytes[64];
    // 7 is odd, so the 64 bytes all differ and overwriting them with one constant would be
    // noticed. The cast wraps, as in 63 * 7 = 441 to 185, and the check below repeats it.
    for (size_t i = 0; i < sizeof meshBytes; ++i) meshBytes[i] = static_cast<unsigned char>(i * 7);
    KsFontBox box;
    box.height = 1.25f;
    box.width = 2.5f;
    FontLibDrawTextByVector(key, KsString(u"AB"), reinterpret_cast<ct_Mesh*>(meshBytes), &box);
    for (size_t i = 0; i < sizeof meshBytes; ++i)
        EXPECT_EQ(meshBytes[i], static_cast<unsigned char>(i * 7)) << i;
    // Both values are exact in binary, so plain equality is enough to show that nothing was
    // written.
    EXPECT_EQ(box.height, 1.25f);
    EXPECT_EQ(box.width, 2.5f);
}

// A run draws from the values it is handed: with no manager (and so no
// family table) the style alone decides the smoothing and the bars.
class TextRunStyle : public kstest::FreeTypeTest {};

TEST_F(TextRunStyle, TheStyleGivenDecidesSmoothingAndBarsWithoutAManager) {
    // The premise of the test: with a manager present, the results could not show that the style
    // alone decides.
    ASSERT_EQ(g_fontMgr, nullptr);
    C_ptr<KsFont> font(ks::glyph::CreateVectorFont(KsString(FixturePath("ks_sans.ttf").c_str()), 0, 72));
    ASSERT_TRUE(font);
    struct Case {
        ks::glyph::RunStyle style;
        bool smooths;
        Calls bars;
    };
    // The three flags are underline, overline and strike-out, in the order in which the bars are
    // drawn. The last row shows that smoothing is the default: a font without a type gets it, and
    // the stroke types are the exceptions.
    const Case cases[] = {
        {{KS_FONT_TYPE_TRUETYPE, false, false, false}, true, {}},
        {{KS_FONT_TYPE_CATIA, true, false, false}, false, GraphicsBar("-1.75", "-2.25", "6")},
        {{KS_FONT_TYPE_UG, false, true, true},
         false,
         Concat({GraphicsBar("8", "7.5", "6"), GraphicsBar("3", "2.5", "6")})},
        {{KS_FONT_TYPE_NONE, false, false, true}, true, GraphicsBar("3", "2.5", "6")},
    };
    for (const Case& c : cases) {
        kstest::RecordingHost host;
        EXPECT_FLOAT_EQ(ks::glyph::RenderTextRun(font.Get(), KsString(u"A"), c.style, true), 6.0f);
        // The smoothing enable is the one glEnable of a vector run, so its count tells whether the
        // run smooths.
        EXPECT_EQ(host.CallsStartingWith("glEnable").size(), c.smooths ? 1u : 0u) << c.style.Type;
        EXPECT_EQ(AfterPopMatrix(host.Calls()), c.bars) << c.style.Type;
    }
}

}  // namespace
