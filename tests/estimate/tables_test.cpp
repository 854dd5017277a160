// SPDX-License-Identifier: MIT
// Length estimates from the built-in CAD font tables (no data font file).
#include <gtest/gtest.h>

#include "ksfontmgr/ksfontmgr.h"
#include "platform/text_codec.h"
#include "support/length_estimate.h"

using namespace ks::platform;

namespace {

// Compares estimates with expected rows of the built-in tables, using a manager that has no data
// font file, so that the tables supply the metrics. A row's units are divided by the ascent for
// the CATIA and UG types and by the reference height for the PostScript type. The type picks the
// tables searched, and a name not found there gives a fixed set of default values. A fresh manager
// for each test keeps names remembered as missing from reaching the next.
class EstimateTablesTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibCreateFontMgr(KsFontMgrInitializationData()); }
    void TearDown() override { FontLibDeleteFontMgr(); }
};

// Rows as the tables hold them; a five-character text is measured.
struct CatiaCase {
    const char16_t* name;
    int charSet;
    // ascentMore counts in the reported ascent only; it is not part of the divisor.
    float ascent, ascentMore, descent, referenceHeight, fixedWidth;
};

// A fixedWidth of 0, as in the last row, gives length 0 while the estimate still counts as fixed
// width.
const CatiaCase kCatiaCases[] = {
    {u"GOTH", 0, 42, 8, 14, 42, 40},
    {u"KANJ", 1, 60, 0, 1, 56, 44},
    {u"LINE", 0, 60, 11, 21, 46, 60},
    {u"SICH", 25, 100, 0, 2, 90, 56},
    {u"SSS3", 0, 14, 0, 4, 14, 8},
    {u"TRCH", 2, 17, 1, 1, 16, 16},
    {u"Monospac821 BT", 0, 1972, 0, 483, 1421, 1230},
    {u"CATIA Symbols", 0, 2218, 0, 745, 1511, 0},
};

// LINE, for example, gives 5 * 60 / 60 = 5 for the length, 71 / 60 for the ascent and 46 / 60 for
// the height ratio.
TEST_F(EstimateTablesTest, CatiaRowsGiveTheirMetricsInAscents) {
    for (const CatiaCase& row : kCatiaCases) {
        SCOPED_TRACE(ks::platform::Utf16ToUtf8(row.name));
        LengthEstimate e = EstimateLength(u"ABCDE", row.name, KS_FONT_TYPE_CATIA);
        EXPECT_FLOAT_EQ(5 * row.fixedWidth / row.ascent, e.length);
        EXPECT_FLOAT_EQ((row.ascent + row.ascentMore) / row.ascent, e.ascent);
        EXPECT_FLOAT_EQ(row.descent / row.ascent, e.descent);
        EXPECT_FLOAT_EQ(row.referenceHeight / row.ascent, e.heightRatio);
        EXPECT_EQ(row.charSet, int(e.charSet));
        EXPECT_FLOAT_EQ(0, e.lineSpacing);
        EXPECT_FLOAT_EQ(0, e.charSpacing);
        EXPECT_TRUE(e.fixedWidth);
        EXPECT_TRUE(e.done);
    }
}

// This is the LINE row above: ascent 60 + 11 = 71, now over the reference height of 46 instead of
// 60.
TEST_F(EstimateTablesTest, PostScriptTypeReadsCatiaRowsInReferenceHeights) {
    LengthEstimate e = EstimateLength(u"ABC", u"LINE", KS_FONT_TYPE_POSTSCRIPT);
    EXPECT_FLOAT_EQ(3 * 60 / 46.f, e.length);
    EXPECT_FLOAT_EQ(71 / 46.f, e.ascent);
    EXPECT_FLOAT_EQ(21 / 46.f, e.descent);
    EXPECT_FLOAT_EQ(1, e.heightRatio) << "only CAD stroke types report the height ratio";
}

// The (font) marker must not change the row found. The height ratio is 1 because reference height
// and ascent are both 42.
TEST_F(EstimateTablesTest, GothWithOrWithoutMarker) {
    for (const char16_t* name : {u"GOTH", u"GOTH (font)"}) {
        LengthEstimate e = EstimateLength(u"Hello", name, KS_FONT_TYPE_CATIA);
        EXPECT_FLOAT_EQ(5 * 40 / 42.f, e.length);
        EXPECT_FLOAT_EQ(50 / 42.f, e.ascent);
        EXPECT_FLOAT_EQ(14 / 42.f, e.descent);
        EXPECT_FLOAT_EQ(1, e.heightRatio);
        EXPECT_EQ(KS_PRC_CHARSET_ROMAN, e.charSet);
        EXPECT_TRUE(e.fixedWidth);
    }
}

TEST_F(EstimateTablesTest, HeightRatioIsSkippedOnRequest) {
    // The last argument turns the ratio off: LINE would otherwise report 46 / 60. The length does
    // not depend on it.
    LengthEstimate e = EstimateLength(u"A", u"LINE", KS_FONT_TYPE_CATIA, false, true);
    EXPECT_FLOAT_EQ(1, e.heightRatio);
    EXPECT_FLOAT_EQ(60 / 60.f, e.length);
}

struct UgCase {
    const char16_t* name;
    EFontType type;
    int charSet;
    float lineSpacing, charSpacing, ascent, descent, referenceHeight, fixedWidth;
};

// The type is part of the row, since korean and section_font are looked up as UG symbols and the
// others as UG.
const UgCase kUgCases[] = {
    {u"alien", KS_FONT_TYPE_UG, 0, 0.5f, 0, 96, 31, 63, 95},
    {u"aurora", KS_FONT_TYPE_UG, 0, 1.3f, 0.125f, 106, 21, 106, 0},
    {u"blockfont", KS_FONT_TYPE_UG, 0, 0.5f, 0.1f, 96, 31, 95, 95},
    {u"chinesef_fs", KS_FONT_TYPE_UG, KS_PRC_CHARSET_NOT_SET, 0.5f, 0.1f, 6584, 1607, 4925, 7628},
    {u"ideas_iges1003", KS_FONT_TYPE_UG, 0, 1, 0.1f, 21, 8, 20, 21},
    {u"ideas_korean", KS_FONT_TYPE_UG, 3, 1, 0.1f, 2910, 970, 2910, 0},
    {u"mdcfont2", KS_FONT_TYPE_UG, 0, 0.5f, 0.3626f, 55, 10, 51, 0},
    {u"korean", KS_FONT_TYPE_UG_SYMBOLS, 3, 0.5f, 0.01f, 96, 31, 95, 94},
    {u"section_font", KS_FONT_TYPE_UG_SYMBOLS, 0, 1, 0.125f, 98, 29, 89, 85},
    {u"spocfont", KS_FONT_TYPE_UG, 0, 0.5f, 0.1f, 96, 31, 96, 94},
};

TEST_F(EstimateTablesTest, UgRowsGiveTheirMetricsInAscents) {
    for (const UgCase& row : kUgCases) {
        SCOPED_TRACE(ks::platform::Utf16ToUtf8(row.name));
        LengthEstimate e = EstimateLength(u"ABCDE", row.name, row.type);
        // Character spacing only counts when the text has a width at all.
        const float width = 5 * row.fixedWidth;
        // Five characters have four gaps. For blockfont this is 0.1 * 96 * 4 = 38.4 on top of 475,
        // so 513.4 / 96; aurora has a spacing of 0.125 but no width, so its length stays 0.
        const float spacing = width != 0 ? row.charSpacing * row.ascent * 4 : 0;
        EXPECT_FLOAT_EQ((width + spacing) / row.ascent, e.length);
        EXPECT_FLOAT_EQ(row.lineSpacing, e.lineSpacing);
        EXPECT_FLOAT_EQ(row.charSpacing, e.charSpacing);
        EXPECT_FLOAT_EQ(1, e.ascent);
        EXPECT_FLOAT_EQ(row.descent / row.ascent, e.descent);
        EXPECT_FLOAT_EQ(row.referenceHeight / row.ascent, e.heightRatio);
        EXPECT_EQ(row.charSet, int(e.charSet));
        EXPECT_TRUE(e.fixedWidth);
    }
}

// One character has no gap and gives 95 / 96; seven have six gaps, which add 0.6 ascents.
TEST_F(EstimateTablesTest, BlockfontAddsCharacterSpacing) {
    for (int n : {1, 2, 7}) {
        LengthEstimate e =
            EstimateLength(KsString(std::u16string(size_t(n), u'x').c_str()), u"blockfont", KS_FONT_TYPE_UG);
        EXPECT_FLOAT_EQ(n * 95 / 96.f + 0.1f * (n - 1), e.length) << n;
    }
}

TEST_F(EstimateTablesTest, ZeroReferenceHeightTakesTheAscent) {
    LengthEstimate e = EstimateLength(u"ab", u"greek", KS_FONT_TYPE_UG);
    EXPECT_FLOAT_EQ(1, e.heightRatio);
    EXPECT_FLOAT_EQ(2960 / 13423.f, e.descent);
    EXPECT_FLOAT_EQ(0, e.length) << "no fixed width, no ranges";
}

TEST_F(EstimateTablesTest, CreoDefaultRow) {
    LengthEstimate e = EstimateLength(u"abc", u"TTF_DEFAULT_CREO", KS_FONT_TYPE_CREO_DEFAULT);
    // The row has no width and no ranges, so the length is 0 even though fixedWidth is set.
    EXPECT_FLOAT_EQ(0, e.length);
    EXPECT_FLOAT_EQ(1, e.ascent);
    EXPECT_FLOAT_EQ(4 / 12.f, e.descent);
    EXPECT_FLOAT_EQ(1, e.heightRatio);
    EXPECT_FLOAT_EQ(0, e.lineSpacing);
    EXPECT_EQ(KS_PRC_CHARSET_ROMAN, e.charSet);
    EXPECT_TRUE(e.fixedWidth) << "without ranges the nominal width is the ascent";
}

// Each type searches its own tables only.
struct MissCase {
    const char16_t* name;
    EFontType type;
};

// goth differs from GOTH in case only, so the row shows that names are matched with their case.
const MissCase kMissCases[] = {
    {u"GOTH", KS_FONT_TYPE_UG},    {u"blockfont", KS_FONT_TYPE_CATIA},
    {u"goth", KS_FONT_TYPE_CATIA}, {u"TTF_DEFAULT_CREO", KS_FONT_TYPE_UG},
    {u"GOTH", KS_FONT_TYPE_CREO},  {u"blockfont", KS_FONT_TYPE_TRUETYPE},
    {u"Arial", KS_FONT_TYPE_NDX},  {u"", KS_FONT_TYPE_CATIA},
};

// These are the values without metrics: line spacing 0.1, height ratio 1, no character set and the
// other numbers 0, with done still set.
TEST_F(EstimateTablesTest, NamesOutsideTheTypesTablesHaveNoMetrics) {
    for (const MissCase& miss : kMissCases) {
        SCOPED_TRACE(ks::platform::Utf16ToUtf8(miss.name));
        LengthEstimate e = EstimateLength(u"abc", miss.name, miss.type);
        EXPECT_FLOAT_EQ(0, e.length);
        EXPECT_FLOAT_EQ(0.1f, e.lineSpacing);
        EXPECT_FLOAT_EQ(0, e.charSpacing);
        EXPECT_FLOAT_EQ(0, e.descent);
        EXPECT_FLOAT_EQ(0, e.ascent);
        EXPECT_FLOAT_EQ(1, e.heightRatio);
        EXPECT_FALSE(e.fixedWidth);
        EXPECT_EQ(KS_PRC_CHARSET_NOT_SET, e.charSet);
        EXPECT_TRUE(e.done);
    }
}

// A name asked for first under a type without tables (the host did not know
// the type) is remembered as having no metrics; that must not hide the
// table rows of its CAD types.
TEST_F(EstimateTablesTest, NameWithoutMetricsOfOneTypeKeepsItsTableRows) {
    const struct {
        const char16_t* name;
        EFontType type;
        float length, ascent;
    } cases[] = {
        {u"GOTH", KS_FONT_TYPE_CATIA, 5 * 40 / 42.f, 50 / 42.f},
        {u"blockfont", KS_FONT_TYPE_UG, 5 * 95 / 96.f + 0.1f * 4, 1},
        {u"TTF_DEFAULT_CREO", KS_FONT_TYPE_CREO_DEFAULT, 0, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(ks::platform::Utf16ToUtf8(row.name));
        // Has to come first, and under the same manager, so that the name is already remembered as
        // missing when its CAD type asks.
        EXPECT_FALSE(EstimateLength(u"HELLO", row.name, KS_FONT_TYPE_TRUETYPE).fixedWidth);
        LengthEstimate e = EstimateLength(u"HELLO", row.name, row.type);
        EXPECT_FLOAT_EQ(row.length, e.length);
        EXPECT_FLOAT_EQ(row.ascent, e.ascent);
        EXPECT_TRUE(e.fixedWidth);
        EXPECT_EQ(0, e.charSet);
    }
}

// With no characters the n - 1 gaps must not count as -1, which would give -0.1. The line spacing
// of 0.5 shows that the row was found.
TEST_F(EstimateTablesTest, EmptyTextHasNoLength) {
    LengthEstimate e = EstimateLength(KsString(), u"blockfont", KS_FONT_TYPE_UG);
    EXPECT_FLOAT_EQ(0, e.length);
    EXPECT_FLOAT_EQ(0.5f, e.lineSpacing);
}

// GOTH has a table row, yet the defaults come back: without a manager the tables are not
// consulted. The delete removes a manager that may be left from before.
TEST(EstimateWithoutManagerTest, GivesNoMetrics) {
    FontLibDeleteFontMgr();
    LengthEstimate e = EstimateLength(u"Hello", u"GOTH", KS_FONT_TYPE_CATIA);
    EXPECT_FLOAT_EQ(0, e.length);
    EXPECT_FLOAT_EQ(0.1f, e.lineSpacing);
    EXPECT_FALSE(e.fixedWidth);
    EXPECT_TRUE(e.done);
}

}  // namespace
