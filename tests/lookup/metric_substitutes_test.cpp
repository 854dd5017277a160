// SPDX-License-Identifier: MIT
// Metric-compatible substitutes on Debian's real font packages: the names
// Windows and PostScript hosts always have resolve to installed families
// with their advance widths.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"
#include "lookup/metric_substitutes.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"
#include "support/scratch_dir.h"
#include "support/shared_manager_test.h"

namespace {

const std::string kLiberation = "/usr/share/fonts/truetype/liberation2";
const std::string kCroscore = "/usr/share/fonts/truetype/croscore";
const std::string kCrosextra = "/usr/share/fonts/truetype/crosextra";
const std::string kUrwOpenType = "/usr/share/fonts/opentype/urw-base35";
const std::string kUrwType1 = "/usr/share/fonts/type1/urw-base35";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu";

// Space to tilde and no-break space to y diaeresis.
KsString Latin1Text() {
    std::u16string text;
    for (char16_t c = 0x20; c < 0x7F; ++c) text.push_back(c);
    for (char16_t c = 0xA0; c <= 0xFF; ++c) text.push_back(c);
    return KsString(text.c_str());
}

KsFontResolution Resolve(const char16_t* name, bool strict = false) {
    KsFontKey key;
    KsFontResolution resolution;
    FontLibResolveFontKey(KsString(name), 12, 0, key, resolution, strict);
    return resolution;
}

KsFontKey KeyOf(const char16_t* family) {
    KsFontKey key;
    EXPECT_TRUE(FontLibExistFontName(KsString(family)));
    FontLibFindFontKey(KsString(family), 10, key, false, false, false, false);
    return key;
}

// Advance in points of the family's 10-point vector font.
float Advance(const char16_t* family, const KsString& text) {
    const KsFontKey key = KeyOf(family);
    FontLibCreateTextByVector(key, text, nullptr);  // makes the vector font
    const float advance = key.GetFontAdvance(text, true);
    EXPECT_GT(advance, 0.0f) << Utf8(KsString(family));
    return advance;
}

struct SubstituteFolders {
    static std::vector<std::string> List() {
        return {kLiberation, kCroscore, kCrosextra, kUrwOpenType, kUrwType1, kDejaVu};
    }
};
class MetricSubstitutesTest : public SharedManagerTest<SubstituteFolders> {};

TEST_F(MetricSubstitutesTest, NamesResolveToTheirFirstInstalledSubstitute) {
    struct Case {
        const char16_t* request;
        const char16_t* family;
        const char16_t* standIn;
    };
    const Case cases[] = {
        {u"Arial", u"Liberation Sans", u"Liberation Sans"},
        {u"arial", u"Liberation Sans", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif", u"Liberation Serif"},
        {u"Courier New", u"Liberation Mono", u"Liberation Mono"},
        {u"Helvetica", u"Nimbus Sans", u"Nimbus Sans"},
        {u"Times", u"Nimbus Roman", u"Nimbus Roman"},
        {u"Courier", u"Nimbus Mono PS", u"Nimbus Mono PS"},
        // Liberation 2 has no Narrow: the next candidate answers.
        {u"Arial Narrow", u"Nimbus Sans Narrow", u"Nimbus Sans Narrow"},
        {u"Calibri", u"Carlito", u"Carlito"},
        {u"Cambria", u"Caladea", u"Caladea"},
        {u"Symbol", u"Standard Symbols PS", u"Standard Symbols PS"},
        {u"Palatino Linotype", u"P052", u"P052"},
        {u"ITC Zapf Dingbats", u"D050000L", u"D050000L"},
        // The type marker is cut off to find the row and kept for the
        // candidate: the Type 1 family answers a PostScript request.
        {u"Helvetica (ps)", u"Nimbus Sans (ps)", u"Nimbus Sans"},
        {u"Arial (ps)", u"Liberation Sans", u"Liberation Sans"},
    };
    for (const Case& c : cases) {
        const KsFontResolution r = Resolve(c.request);
        EXPECT_EQ(EFontResolutionRule::MetricSubstitute, r.Rule) << Utf8(KsString(c.request));
        EXPECT_EQ(std::u16string(c.family), Text(r.FamilyName)) << Utf8(KsString(c.request));
        EXPECT_EQ(std::u16string(c.standIn), Text(r.StandInName)) << Utf8(KsString(c.request));
        // The name itself still does not exist.
        EXPECT_FALSE(FontLibExistFontName(KsString(c.request)));
        // The plain lookup takes the same family.
        KsFontKey key;
        ASSERT_TRUE(FontLibFindFontKey(KsString(c.request), 12, key, false, false, false, false));
        EXPECT_EQ(r.FamilyIndex, key.FontFamilyIndex());
    }
}

TEST_F(MetricSubstitutesTest, EveryCandidateNamesARealFamily) {
    // Debian 12 ships no Liberation Sans Narrow (Liberation 2 dropped it).
    const std::u16string notPackaged = u"Liberation Sans Narrow";
    for (const ks::lookup::substitutes::Row& row : ks::lookup::substitutes::Rows()) {
        ASSERT_NE(nullptr, row.candidates[0]);
        EXPECT_NE(nullptr, ks::lookup::substitutes::RowOf(KsString(row.name)));
        EXPECT_NE(std::string(), row.source);
        for (const char16_t* candidate : row.candidates) {
            if (!candidate || candidate == notPackaged) continue;
            EXPECT_TRUE(FontLibExistFontName(KsString(candidate))) << Utf8(KsString(candidate));
        }
    }
}

TEST_F(MetricSubstitutesTest, CandidatesOfARowMeasureTheSameLength) {
    const KsString text = Latin1Text();
    struct Row {
        const char16_t* first;
        const char16_t* same;  // equal advance for every Latin-1 character
        const char16_t* urw;   // equal within rounding for ASCII (1000 against 2048 units)
    };
    const Row rows[] = {
        {u"Liberation Sans", u"Arimo", u"Nimbus Sans"},
        {u"Liberation Serif", u"Tinos", u"Nimbus Roman"},
        {u"Liberation Mono", u"Cousine", u"Nimbus Mono PS"},
    };
    std::u16string ascii;
    for (char16_t c = 0x20; c < 0x7F; ++c) ascii.push_back(c);
    for (const Row& row : rows) {
        for (const char16_t* c = text.Data(); *c; ++c) {
            const KsString one(std::u16string(1, *c).c_str());
            EXPECT_EQ(Advance(row.first, one), Advance(row.same, one))
                << Utf8(KsString(row.same)) << " " << int(*c);
        }
        EXPECT_EQ(Advance(row.first, text), Advance(row.same, text));
        const KsString asciiText(ascii.c_str());
        // 10-point fonts: a thousandth of the em is 0.01 point per character.
        EXPECT_NEAR(Advance(row.first, asciiText), Advance(row.urw, asciiText), 0.01 * ascii.size());
    }
    // A family on no row differs.
    EXPECT_GT(std::fabs(Advance(u"Liberation Sans", text) - Advance(u"DejaVu Sans", text)), 10.0f);
}

TEST(MetricSubstitutesWithoutThemTest, FirstInstalledCandidateWinsOtherwiseTheFallbacks) {
    ScratchDir dir;
    dir.Copy(kCroscore + "/Arimo-Regular.ttf", "Arimo-Regular.ttf");
    dir.Copy(kDejaVu + "/DejaVuSans.ttf", "DejaVuSans.ttf");
    KsFontMgrInitializationData init;
    init.DefaultFontName = KsString(u"DejaVu Sans");
    ManagerScope manager(init);
    ASSERT_TRUE(manager.Load({dir.Path()}));

    EXPECT_EQ(u"Arimo", Text(Resolve(u"Arial").FamilyName));
    const KsFontResolution times = Resolve(u"Times New Roman");
    EXPECT_EQ(EFontResolutionRule::DefaultFont, times.Rule);
    EXPECT_EQ(u"DejaVu Sans", Text(times.FamilyName));
    // Strict lookups take no substitute and no fallback.
    for (const char16_t* name : {u"Arial", u"Times New Roman", u"Courier New", u"Helvetica"}) {
        KsFontKey key(5, 5, 5);
        KsFontResolution r;
        EXPECT_FALSE(FontLibResolveFontKey(KsString(name), 12, 0, key, r, true));
        EXPECT_EQ(EFontResolutionRule::NotFound, r.Rule);
        EXPECT_EQ(-1, r.FamilyIndex);
        EXPECT_EQ(5, key.FontFamilyIndex());  // left alone
    }

    // Answers are cached until the table changes.
    FontLibRemoveAllFonts();
    ScratchDir other;
    other.Copy(kLiberation + "/LiberationSans-Regular.ttf", "LiberationSans-Regular.ttf");
    other.Copy(kCroscore + "/Arimo-Regular.ttf", "Arimo-Regular.ttf");
    ASSERT_TRUE(manager.Load({other.Path()}));
    EXPECT_EQ(u"Liberation Sans", Text(Resolve(u"Arial").FamilyName));
}

}  // namespace
