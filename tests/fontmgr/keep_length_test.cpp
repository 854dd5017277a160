// SPDX-License-Identifier: MIT
// Width-preserving stand-ins end to end: the CATIA font GOTH, which no file
// provides, drawn by the test sans (the default font) with and without the
// setting, against FontLibEstimateLength; lengths read from what the
// recording host received.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/length_estimate.h"
#include "support/manager_scope.h"
#include "support/recording_host.h"
#include "support/scratch_dir.h"

namespace {

using kstest::RecordingHost;
using kstest::RecordingOptions;

// The last character matters: two tests add the advance of "2" by hand to reach the drawn length,
// so a text with another ending needs those lookups changed too.
const char16_t kText[] = u"Title Block 42";

// The name must match the family in ks_sans.ttf, which the fixture registers after the manager
// exists. Otherwise GOTH would have no default font to stand in for it.
KsFontMgrInitializationData WithDefaultFont() {
    KsFontMgrInitializationData data;
    data.DefaultFontName = KsString(u"KsTest Sans");
    data.UseDefaultFontName = true;
    return data;
}

// One recorded call: its name and numeric arguments.
struct Call {
    std::string name;
    // Holds the numbers only, so an index counts numeric arguments and not positions in the call.
    // Arguments that come before a skipped one keep their place.
    std::vector<double> args;
};

// Cuts the name off at the first parenthesis and reads the rest argument by argument. For example
// "f(1.5,p,2)" gives the name "f" and the arguments 1.5 and 2, because "p" yields no number. A
// text without a parenthesis becomes the name as a whole, with no arguments.
Call Parse(const std::string& text) {
    Call call;
    const size_t open = text.find('(');
    call.name = text.substr(0, open);
    if (open == std::string::npos) return call;
    const char* p = text.c_str() + open + 1;
    while (*p && *p != ')') {
        char* end = nullptr;
        const double value = std::strtod(p, &end);
        if (end == p) {  // not a number (a pointer, a name): skip it
            while (*p && *p != ',' && *p != ')') ++p;
        } else {
            call.args.push_back(value);
            p = end;
        }
        // Both branches stop at the comma. Without this step the next strtod would fail on it, the
        // skipping loop would not move either, and the outer loop would never end.
        if (*p == ',') ++p;
    }
    return call;
}

// Keeps one entry per recorded call in the same order, which lets the tests compare two streams
// index by index.
std::vector<Call> Parsed(const std::vector<std::string>& calls) {
    std::vector<Call> out;
    for (const std::string& c : calls) out.push_back(Parse(c));
    return out;
}

class KeepLengthTest : public ::testing::Test {
protected:
    // Registration comes after the manager is built, so each test starts with a manager that has
    // the default font named and its file loaded. The tests choose the keep-length setting
    // themselves.
    KeepLengthTest() : manager_(WithDefaultFont()) { manager_.Register(FixturePath("ks_sans.ttf")); }

    // GOTH at 10 points, with the record.
    KsFontKey Goth(KsFontResolution* record = nullptr, const char16_t* name = u"GOTH") {
        KsFontKey key;
        KsFontResolution local;
        // A non-fatal check, because GoogleTest's ASSERT macros work only in functions returning
        // void. On failure the key is still returned and the test goes on with it. The local
        // record takes the output when the caller wants none.
        EXPECT_TRUE(FontLibResolveFontKey(KsString(name), 10, 0, key, record ? *record : local, false));
        return key;
    }
    // The reference length is asked for by name and type, not through a key, so it is independent
    // of the key whose drawing it judges.
    static float Estimate(const char16_t* text) {
        return EstimateLength(KsString(text), KsString(u"GOTH"), KS_FONT_TYPE_CATIA).length;
    }
    // Draws with the recording host and returns its calls.
    static std::vector<std::string> DrawnCalls(const KsFontKey& key, const char16_t* text, bool vector,
                                               bool contour) {
        RecordingHost host;
        // Both the vector and the bitmap font are created from a single letter first, so the key
        // can be drawn in whichever mode the flags pick.
        FontLibCreateTextByVector(key, KsString(u"X"), nullptr);
        FontLibCreateTextByBmp(key, KsString(u"X"));
        // Once before, so that the glyphs' meshes are made and kept.
        FontLibDrawTextByVector(key, KsString(text), nullptr, nullptr);
        // Drops what the preparation recorded, leaving only the calls of the one draw below.
        host.ClearCalls();
        // The contour flag wins: when it is set, the vector flag is not looked at.
        if (contour)
            FontLibDrawTextByVectorContour(key, KsString(text));
        else if (vector)
            FontLibDrawTextByVector(key, KsString(text), nullptr, nullptr);
        else
            FontLibDrawTextByBmp(key, KsString(text));
        return host.Calls();
    }
    static std::vector<Call> Draw(const KsFontKey& key, const char16_t* text, bool vector, bool contour) {
        return Parsed(DrawnCalls(key, text, vector, contour));
    }

    // GoogleTest builds a new fixture object for each test, so each one gets its own manager.
    ManagerScope manager_;
};

TEST_F(KeepLengthTest, OnlyAStandInForAStrokeFontWithMetricsCarriesAFactor) {
    const struct {
        const char16_t* name;
        bool keeps;
    } cases[] = {
        {u"GOTH", true},          // built-in CATIA table, no marker
        {u"GOTH (font)", true},   // the CATIA marker
        {u"romans.shx", false},   // a stroke font without metrics here
        {u"KsTest Sans", false},  // the family itself
        {u"NoSuchFont", false},   // the default font, but not for a stroke font
    };
    FontLibSetKeepLength(true);
    EXPECT_TRUE(FontLibGetKeepLength());
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(KsString(c.name)));
        KsFontResolution record;
        const KsFontKey key = Goth(&record, c.name);
        EXPECT_EQ(record.KeepsLength, c.keeps);
        // Gives the key a vector font, so the reason checked below depends on the kind of name and
        // not on a missing font.
        FontLibCreateTextByVector(key, KsString(u"X"), nullptr);
        KsLengthFactor factor;
        FontLibGetLengthFactor(key, KsString(kText), true, &factor);
        EXPECT_EQ(factor.Reason, c.keeps ? EFontLengthFactor::Applied : EFontLengthFactor::NotAStandIn);
        // The plain lookup of the same name gives the same key.
        KsFontKey found;
        ASSERT_TRUE(FontLibFindFontKey(KsString(c.name), 10, char(0), found, KS_PRC_CHARSET_NOT_SET));
        EXPECT_EQ(found.FontSizeIndex(), key.FontSizeIndex());
    }
    // Asking again finds the same entry; the stand-in's own key is apart from it.
    EXPECT_EQ(Goth().FontSizeIndex(), Goth().FontSizeIndex());
    EXPECT_NE(Goth().FontSizeIndex(), manager_.Key("KsTest Sans", 10).FontSizeIndex());

    FontLibSetKeepLength(false);
    KsFontResolution record;
    const KsFontKey off = Goth(&record);
    EXPECT_FALSE(record.KeepsLength);
    EXPECT_EQ(off.FontSizeIndex(), manager_.Key("KsTest Sans", 10).FontSizeIndex());
    // The last argument may be null when only the factor is wanted; 1 means that the text is left
    // unscaled.
    EXPECT_EQ(FontLibGetLengthFactor(Goth(), KsString(kText), true, nullptr), 1.0f);
}

// Compares three lengths with the estimate, each within half a percent: the one returned on
// creation, the measured advance, and the one added up from the recorded draw calls.
TEST_F(KeepLengthTest, VectorTextMeasuresAndDrawsAsLongAsTheEstimate) {
    FontLibSetKeepLength(true);
    const KsFontKey key = Goth();
    const float estimate = Estimate(kText);
    ASSERT_GT(estimate, 0.0f);
    const float created = FontLibCreateTextByVector(key, KsString(kText), nullptr);
    EXPECT_NEAR(created, estimate, estimate * 0.005f);
    const float scale = key.GetFontScale();
    // The advance is in the font's own units, and the font scale brings it to the unit of the
    // estimate. The text box below is compared with the advance before scaling.
    EXPECT_NEAR(key.GetFontAdvance(KsString(kText), true) * scale, estimate, estimate * 0.005f);
    float width = 0, height = 0;
    FontLibGetTextBox(key, KsString(kText), width, height, true);
    EXPECT_FLOAT_EQ(width, key.GetFontAdvance(KsString(kText), true));

    KsLengthFactor factor;
    const float f = FontLibGetLengthFactor(key, KsString(kText), true, &factor);
    ASSERT_EQ(factor.Reason, EFontLengthFactor::Applied);
    // If the factor were 1, the scaled and plain streams would be equal and the comparison below
    // would prove nothing.
    EXPECT_NE(f, 1.0f);
    EXPECT_FLOAT_EQ(factor.EstimatedLength, estimate);

    const std::vector<Call> scaled = Draw(key, kText, true, false);
    // The same calls without the factor: every x scaled about the origin.
    FontLibSetKeepLength(false);
    // The same key is drawn again with only the setting changed, so any difference between the
    // streams comes from the factor.
    const std::vector<Call> plain = Draw(key, kText, true, false);
    // Read while the setting is off, so this is the plain advance; it is multiplied by the factor
    // when the drawn length is formed.
    const float lastAdvance = key.GetFontAdvance(KsString(u"2"), true);
    ASSERT_EQ(scaled.size(), plain.size());
    double pen = 0;
    for (size_t i = 0; i < scaled.size(); ++i) {
        ASSERT_EQ(scaled[i].name, plain[i].name);
        ASSERT_EQ(scaled[i].args.size(), plain[i].args.size());
        // Only x carries the factor, within a small tolerance for rounding. The y values must stay
        // exactly equal.
        if (scaled[i].name == "glVertex2f" || scaled[i].name == "glTranslatef") {
            EXPECT_NEAR(scaled[i].args[0], plain[i].args[0] * f, 1e-4) << i;
            EXPECT_EQ(scaled[i].args[1], plain[i].args[1]);
        }
        // Adds up the moves from glyph to glyph, which already carry the factor in this stream.
        // With moves of 6 and 4, a last plain advance of 5 and a factor of 0.8, the length is 10 +
        // 4 = 14 before the font scale.
        if (scaled[i].name == "glTranslatef") pen += scaled[i].args[0];
    }
    // The last glyph's origin and its scaled advance: the drawn length.
    const double drawn = (pen + lastAdvance * f) * scale;
    EXPECT_NEAR(drawn, estimate, estimate * 0.005);
}

TEST_F(KeepLengthTest, ContoursAreScaledAboutTheTextsOrigin) {
    FontLibSetKeepLength(true);
    const KsFontKey key = Goth();
    const float f = FontLibGetLengthFactor(key, KsString(kText), true, nullptr);
    ASSERT_NE(f, 1.0f);
    const std::vector<Call> scaled = Draw(key, kText, true, true);
    FontLibSetKeepLength(false);
    const std::vector<Call> plain = Draw(key, kText, true, true);
    ASSERT_EQ(scaled.size(), plain.size());
    // Stays 0 if no contour vertex is recorded, so the check after the loop fails when the
    // comparison inside it never ran.
    double right = 0;
    for (size_t i = 0; i < scaled.size(); ++i) {
        ASSERT_EQ(scaled[i].name, plain[i].name);
        // The names of all calls must agree, but coordinates are compared for contour vertices
        // alone.
        if (scaled[i].name != "ContourVertex") continue;
        EXPECT_NEAR(scaled[i].args[0], plain[i].args[0] * f, 1e-4) << i;
        EXPECT_EQ(scaled[i].args[1], plain[i].args[1]);
        right = std::max(right, scaled[i].args[0]);
    }
    EXPECT_GT(right, 0.0);
}

TEST_F(KeepLengthTest, BitmapTextKeepsItsGlyphsAndSpreadsItsAdvances) {
    FontLibSetKeepLength(true);
    const KsFontKey key = Goth();
    KsLengthFactor factor;
    // The bitmap font has to exist before the factor is asked for in pixels; without it the answer
    // would be NothingToMeasure.
    FontLibCreateTextByBmp(key, KsString(u"X"));
    const float f = FontLibGetLengthFactor(key, KsString(kText), false, &factor);
    ASSERT_EQ(factor.Reason, EFontLengthFactor::Applied);
    const std::vector<Call> scaled = Draw(key, kText, false, false);
    FontLibSetKeepLength(false);
    // Taken after the setting is turned off, so it is the unscaled pixel advance of the last
    // character.
    const float lastAdvance = key.GetFontAdvance(KsString(u"2"), false);
    const std::vector<Call> plain = Draw(key, kText, false, false);
    ASSERT_EQ(scaled.size(), plain.size());
    double pen = 0;
    for (size_t i = 0; i < scaled.size(); ++i) {
        ASSERT_EQ(scaled[i].name, plain[i].name);
        if (scaled[i].name != "glBitmap") continue;
        // Images the same size; only the raster moves differ.
        EXPECT_EQ(scaled[i].args[0], plain[i].args[0]);
        EXPECT_EQ(scaled[i].args[1], plain[i].args[1]);
        // In glBitmap's argument list index 4 is xmove, the distance the raster position moves in
        // x; indexes 0 and 1 are the width and height of the image.
        pen += scaled[i].args[4];
    }
    // As in the vector test, the moves lead to the last glyph's origin, so its own advance is
    // added with the factor applied.
    const double drawn = pen + lastAdvance * f;
    EXPECT_NEAR(drawn, factor.EstimatedLength, factor.EstimatedLength * 0.005);
    // The estimate in pixels is the one in capital heights at this size.
    FontLibSetKeepLength(true);
    EXPECT_NEAR(key.GetFontAdvance(KsString(kText), false), factor.EstimatedLength,
                factor.EstimatedLength * 0.005);
}

TEST_F(KeepLengthTest, AFactorOutsideTheBoundsLeavesTheTextUnscaled) {
    // GOTH from a data font file: every character of the given width, so
    // the ratio to the sans' advance is set by the width.
    ScratchDir folder;
    const struct {
        int width;
        EFontLengthFactor reason;
    } cases[] = {
        {1000, EFontLengthFactor::OutOfBounds},
        {2, EFontLengthFactor::OutOfBounds},
        {30, EFontLengthFactor::Applied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Gives each character code from 32 to 126 the case's width, which covers all of the test
        // text. In the first case the line reads "Char=32-126:1000;". The same file is overwritten
        // for each case.
        folder.Write("fonts.dat", "FontName=GOTH\nAscent=42\nChar=32-126:" + std::to_string(c.width) + ";\n");
        FontLibSetDataFontFilePath(KsString((folder / "fonts.dat").c_str()));
        FontLibSetKeepLength(false);
        // Measured with the setting off, as the length that a text with a refused factor must come
        // back to.
        const float plain = FontLibCreateTextByVector(Goth(), KsString(kText), nullptr);
        FontLibSetKeepLength(true);
        const KsFontKey key = Goth();
        FontLibCreateTextByVector(key, KsString(u"X"), nullptr);
        KsLengthFactor factor;
        const float f = FontLibGetLengthFactor(key, KsString(kText), true, &factor);
        EXPECT_EQ(factor.Reason, c.reason);
        // The ratio is reported even when it is refused, so the bounds can be checked against it
        // for every case.
        EXPECT_GT(factor.Ratio, 0.0f);
        const bool inside = factor.Ratio >= KS_LENGTH_FACTOR_MIN && factor.Ratio <= KS_LENGTH_FACTOR_MAX;
        EXPECT_EQ(inside, c.reason == EFontLengthFactor::Applied) << factor.Ratio;
        // Both bounds are inclusive. Inside them the ratio itself is returned, and outside them
        // exactly 1, not the nearest bound.
        EXPECT_EQ(f, inside ? factor.Ratio : 1.0f);
        const float created = FontLibCreateTextByVector(key, KsString(kText), nullptr);
        if (inside)
            EXPECT_NEAR(created, factor.EstimatedLength, factor.EstimatedLength * 0.005f);
        else
            EXPECT_FLOAT_EQ(created, plain);
        // Forget the metrics read, so the next case reads its own file.
        FontLibDeleteFontMgr();
        // The new manager starts without fonts, so the sans must be registered again, or the next
        // case would have nothing to stand in for GOTH.
        FontLibCreateFontMgr(WithDefaultFont());
        manager_.Register(FixturePath("ks_sans.ttf"));
    }
}

TEST_F(KeepLengthTest, AnEmptyTextOrAKeyWithoutBitmapFontHasNothingToMeasure) {
    FontLibSetKeepLength(true);
    // Only resolved, with no text created for it, so the key has no bitmap font when the pixel
    // factor is asked for below.
    const KsFontKey key = Goth();
    KsLengthFactor factor;
    EXPECT_EQ(FontLibGetLengthFactor(key, KsString(), true, &factor), 1.0f);
    EXPECT_EQ(factor.Reason, EFontLengthFactor::NothingToMeasure);
    EXPECT_EQ(FontLibGetLengthFactor(key, KsString(kText), false, &factor), 1.0f);
    EXPECT_EQ(factor.Reason, EFontLengthFactor::NothingToMeasure);
    EXPECT_EQ(FontLibGetLengthFactor(KsFontKey(), KsString(kText), true, &factor), 1.0f);
    EXPECT_EQ(factor.Reason, EFontLengthFactor::NotAStandIn);
}

TEST_F(KeepLengthTest, WithTheSettingOffEveryCallStreamIsTodays) {
    const KsFontKey sans = manager_.Key("KsTest Sans", 10);
    for (bool vector : {true, false}) {
        for (bool contour : {false, true}) {
            // Contours are drawn from vector text only, which leaves three modes: vector, vector
            // contour and bitmap.
            if (contour && !vector) continue;
            SCOPED_TRACE(std::string(vector ? "vector" : "bitmap") + (contour ? " contour" : ""));
            // The reference stream comes from the sans' own key while the setting is off. The
            // first pass relies on a new manager starting with it off, and each pass turns it off
            // again before ending.
            const std::vector<std::string> today = DrawnCalls(sans, kText, vector, contour);
            // Two empty streams would also compare equal, so the reference must contain calls.
            EXPECT_FALSE(today.empty());
            EXPECT_EQ(DrawnCalls(Goth(), kText, vector, contour), today);
            // A key made while the setting was on draws as today once it is off.
            FontLibSetKeepLength(true);
            const KsFontKey marked = Goth();
            FontLibSetKeepLength(false);
            EXPECT_EQ(DrawnCalls(marked, kText, vector, contour), today);
        }
    }
}

// Uses no fixture, since KeepLengthTest would create a manager. The delete removes one that an
// earlier test may have left.
TEST(KeepLengthWithoutManager, AnswersOff) {
    FontLibDeleteFontMgr();
    FontLibSetKeepLength(true);
    EXPECT_FALSE(FontLibGetKeepLength());
    KsLengthFactor factor;
    // Preset to a different reason, so that Off can only come from the call.
    factor.Reason = EFontLengthFactor::Applied;
    EXPECT_EQ(FontLibGetLengthFactor(KsFontKey(), KsString(kText), true, &factor), 1.0f);
    EXPECT_EQ(factor.Reason, EFontLengthFactor::Off);
}

}  // namespace
