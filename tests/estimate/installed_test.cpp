// SPDX-License-Identifier: MIT
// Length estimates for fonts of the family table, measured with the font.
#include <gtest/gtest.h>

#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/length_estimate.h"
#include "support/manager_scope.h"

namespace {

// ks_sans.ttf: every glyph advances 600 units, "X" is 700 high, ascender 800,
// descender -200; lengths come in capital heights.
class EstimateInstalledTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test measures without its font.
    void SetUp() override {
        KsSArray<KsString> paths;
        paths.Add(KsString(FixturePath("ks_sans.ttf").c_str()));
        FontLibLoadAllFontOrvex(paths);
        ASSERT_TRUE(FontLibExistFontName(u"KsTest Sans"));
    }

    // As a member it is constructed before SetUp runs, so it is in place when the font is loaded
    // there.
    ManagerScope manager_;
};

// The full-width rule is tried both ways and must change nothing: the length is 3000 / 700 each
// time. The line spacing is 200 / 800.
TEST_F(EstimateInstalledTest, MeasuresWithTheFont) {
    for (bool fixedWidthRule : {false, true}) {
        LengthEstimate e = EstimateLength(u"Hello", u"KsTest Sans", KS_FONT_TYPE_TRUETYPE, fixedWidthRule);
        EXPECT_FLOAT_EQ(5 * 600 / 700.f, e.length);
        EXPECT_FLOAT_EQ(800 / 700.f, e.ascent);
        EXPECT_FLOAT_EQ(200 / 700.f, e.descent);
        EXPECT_FLOAT_EQ(0.25f, e.lineSpacing) << "descent over ascent";
        EXPECT_FLOAT_EQ(0, e.charSpacing);
        EXPECT_FLOAT_EQ(1, e.heightRatio);
        EXPECT_FALSE(e.fixedWidth);
        EXPECT_EQ(KS_PRC_CHARSET_NOT_SET, e.charSet);
        EXPECT_TRUE(e.done);
    }
}

// The marker (font) does not keep the installed family from being found, and the CATIA type with
// the full-width rule on still gives 1200 / 700.
TEST_F(EstimateInstalledTest, CadNameOfAnInstalledFamilyIsMeasuredWithIt) {
    LengthEstimate e = EstimateLength(u"ab", u"KsTest Sans (font)", KS_FONT_TYPE_CATIA, true);
    EXPECT_FLOAT_EQ(2 * 600 / 700.f, e.length);
    EXPECT_FALSE(e.fixedWidth);
}

TEST_F(EstimateInstalledTest, FamilyWithoutUsableFileHasNoMetrics) {
    FontLibAddFont(u"KsTest Ghost", u"KsTest Ghost", false, false);
    // Makes sure the zeros below come from a family without a file, not from an unknown name.
    ASSERT_TRUE(FontLibExistFontName(u"KsTest Ghost"));
    LengthEstimate e = EstimateLength(u"Hello", u"KsTest Ghost", KS_FONT_TYPE_TRUETYPE);
    EXPECT_FLOAT_EQ(0, e.length);
    EXPECT_FLOAT_EQ(0.1f, e.lineSpacing) << "nothing measured: no 0 / 0";
    EXPECT_FLOAT_EQ(0, e.ascent);
    EXPECT_FLOAT_EQ(0, e.descent);
    EXPECT_FALSE(e.fixedWidth);
}

// Without characters the length is 0, but the font is still measured for its other metrics.
TEST_F(EstimateInstalledTest, EmptyTextOfAnInstalledFont) {
    LengthEstimate e = EstimateLength(KsString(), u"KsTest Sans", KS_FONT_TYPE_TRUETYPE);
    EXPECT_FLOAT_EQ(0, e.length);
    EXPECT_FLOAT_EQ(800 / 700.f, e.ascent);
}

}  // namespace
