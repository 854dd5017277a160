// SPDX-License-Identifier: MIT
// Peak resident memory of inputs that once made the library allocate
// without bound: a font of 16 units per em with corners 1,000 ems away,
// DejaVu Sans at 20,000 points, a text of 1,000,000 characters, a glyph of
// 100,000 points, a data font file of 10 MB lines, 100 spiral glyphs under
// a lowered mesh budget. Each runs in a child process of its own
// (support/peak_memory.h), whose peak resident memory counts from the
// scenario's start. Drawing goes through GL functions that do nothing and
// GLU's real tessellator.
//
// The sanitizer build runs every case but does not judge the peak: its
// shadow memory and the quarantine of freed blocks are not the library's.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "glyph/ks_vector_glyph.h"
#include "ksfontmgr/font_limits.h"
#include "ksfontmgr/ksfontmgr.h"
#include "offscreen/gl_install.h"
#include "support/fixtures.h"
#include "support/length_estimate.h"
#include "support/manager_scope.h"
#include "support/peak_memory.h"
#include "support/scratch_dir.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

constexpr double kMiB = 1024.0 * 1024.0;
constexpr double kPeakBound = 128 * kMiB;
const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void ExpectBoundedPeak(const PeakOutcome& outcome, const char* what) {
    ASSERT_GE(outcome.peakRise, 0) << what << ": the child failed";
    std::printf("%s: peak %.1f MiB above the start\n", what, outcome.peakRise / kMiB);
    if (!kSanitized) {
        EXPECT_LT(outcome.peakRise, kPeakBound) << what;
    }
}

float BitmapWidth(const KsFontKey& key, const KsString& text) {
    float width = 0, height = 0;
    FontLibGetTextBox(key, text, width, height, false);
    return width;
}

// The scenarios run in child processes (on Windows the test program started
// again): each that draws installs its GL table itself.

std::vector<double> FillsABlock(const std::vector<std::string>&) {
    std::vector<char> block(size_t(64 * kMiB), 1);
    return {double(block[block.size() / 2]), 2.5};
}
KS_PEAK_SCENARIO("fills-a-block", FillsABlock);

std::vector<double> EndsWithoutAMessage(const std::vector<std::string>&) { std::_Exit(3); }
KS_PEAK_SCENARIO("ends-without-a-message", EndsWithoutAMessage);

// The measure itself: a block the scenario fills counts in the child's
// peak, its results come back, and a child that ends without its message
// is a failure, not a figure.
TEST(MemoryPeak, TheChildsOwnPeakAndItsEnd) {
    const PeakOutcome filled = RunMeasuringPeak("fills-a-block");
    EXPECT_GE(filled.peakRise, 60 * kMiB);
    EXPECT_EQ(filled.results, (std::vector<double>{1, 2.5}));

    const PeakOutcome ended = RunMeasuringPeak("ends-without-a-message");
    EXPECT_LT(ended.peakRise, 0);
    EXPECT_TRUE(ended.results.empty());
    EXPECT_LT(RunMeasuringPeak("no-such-scenario").peakRise, 0);
}

std::vector<double> FarCorners(const std::vector<std::string>&) {
    offscreen::InstallNullGL();
    ManagerScope fonts{FixturePath("far_corners.ttf"), FixturePath("far_corners_italic.ttf"),
                       FixturePath("far_corners_bold.ttf"), FixturePath("far_corners_bolditalic.ttf")};
    const KsString text(u"HELLO world");
    std::vector<double> widths;
    for (unsigned short points = 12; points <= 15; ++points)
        for (int slot = 0; slot < 4; ++slot) {
            const KsFontKey key = fonts.Key("KsTest Far", points, slot >= 2, slot % 2 == 1);
            FontLibCreateTextByBmp(key, text);
            widths.push_back(BitmapWidth(key, text));
            widths.push_back(FontLibDrawTextByBmp(key, text));
        }
    return widths;
}
KS_PEAK_SCENARIO("far-corners", FarCorners);

// At 12 to 15 pixels per em in every style slot, each glyph would be an
// image of some 24,000 pixels square: none is made, the text measures.
TEST(MemoryPeak, FarCornersInEveryStyleSlot) {
    const PeakOutcome outcome = RunMeasuringPeak("far-corners");
    ExpectBoundedPeak(outcome, "far corners, 12 to 15 points, four slots");
    ASSERT_EQ(outcome.results.size(), 32u);
    for (size_t i = 0; i < outcome.results.size(); i += 2) {
        EXPECT_GT(outcome.results[i], 0) << "case " << i / 2 << " measures";
        EXPECT_EQ(outcome.results[i], outcome.results[i + 1]) << "the draw advances as far";
    }
}

std::vector<double> DejaVuAtTwentyThousand(const std::vector<std::string>&) {
    offscreen::InstallNullGL();
    ManagerScope fonts{kDejaVu};
    const KsFontKey key = fonts.Key("DejaVu Sans", 20000);
    FontLibCreateTextByBmp(key, KsString(u"W"));
    return {BitmapWidth(key, KsString(u"W")), BitmapWidth(key, KsString(u"Hello")),
            FontLibDrawTextByBmp(key, KsString(u"W"))};
}
KS_PEAK_SCENARIO("dejavu-at-20000", DejaVuAtTwentyThousand);

// DejaVu Sans at 20,000 points: measuring renders nothing, and the "W",
// an image of some 36 MB, is past the bound. The widths are FreeType's
// advances, as at any size.
TEST(MemoryPeak, DejaVuSansAtTwentyThousandPoints) {
    const PeakOutcome outcome = RunMeasuringPeak("dejavu-at-20000");
    ExpectBoundedPeak(outcome, "DejaVu Sans at 20,000 points");
    ASSERT_EQ(outcome.results.size(), 3u);
    EXPECT_NEAR(outcome.results[0], 20000.0 * 2025 / 2048, 2) << "W advances 2,025 units of 2,048";
    EXPECT_GT(outcome.results[1], outcome.results[0]);
    EXPECT_EQ(outcome.results[2], outcome.results[0]);
}

std::vector<double> MillionCharacters(const std::vector<std::string>&) {
    offscreen::InstallNullGL();
    ManagerScope fonts{kDejaVu};
    std::u16string units;
    const std::u16string pattern = u"Sphinx of black quartz, judge my vow. ";
    while (units.size() < 1000000) units += pattern;
    units.resize(1000000);
    const KsString text(units.c_str());
    FontLibInitializeContour([] {}, [] {}, [] {}, [] {}, [](double, double) {});
    const KsFontKey key = fonts.Key("DejaVu Sans", 12);
    FontLibCreateTextByBmp(key, text);
    const double vector = FontLibCreateTextByVector(key, text, nullptr);
    return {BitmapWidth(key, text),
            FontLibDrawTextByBmp(key, text),
            vector,
            FontLibDrawTextByVector(key, text, nullptr, nullptr),
            FontLibDrawTextByVectorContour(key, text),
            EstimateLength(text, u"GOTH", KS_FONT_TYPE_CATIA).length,
            EstimateLength(text, u"DejaVu Sans", KS_FONT_TYPE_TRUETYPE).length};
}
KS_PEAK_SCENARIO("million-characters", MillionCharacters);

// A text of 1,000,000 characters through every measure and draw call.
TEST(MemoryPeak, MillionCharacterText) {
    const PeakOutcome outcome = RunMeasuringPeak("million-characters");
    ExpectBoundedPeak(outcome, "1,000,000 characters");
    ASSERT_EQ(outcome.results.size(), 7u);
    for (double result : outcome.results) EXPECT_GT(result, 0);
    EXPECT_NEAR(outcome.results[5], 1e6 * 40 / 42, 1e6 * 40 / 42 * 1e-6) << "GOTH's fixed width";
}

std::vector<double> ManyPoints(const std::vector<std::string>&) {
    offscreen::InstallNullGL();
    ManagerScope fonts{FixturePath("many_points.ttf")};
    const KsFontKey key = fonts.Key("KsTest Many", 12);
    FontLibCreateTextByVector(key, KsString(u"MWA"), nullptr);
    return {key.GetFontAdvance(KsString(u"A"), true), key.GetFontAdvance(KsString(u"MA"), true),
            key.GetFontAdvance(KsString(u"WA"), true),
            FontLibDrawTextByVector(key, KsString(u"MWA"), nullptr, nullptr)};
}
KS_PEAK_SCENARIO("many-points", ManyPoints);

// FreeType loads no outline of more than 32,767 points: the 100,000-point
// composite is refused and skipped. The 25,000-point comb is past the
// library's own bound: it advances and draws nothing, at once.
TEST(MemoryPeak, GlyphsOfManyPoints) {
    const PeakOutcome outcome = RunMeasuringPeak("many-points");
    ExpectBoundedPeak(outcome, "glyphs of 25,000 and 100,000 points");
    ASSERT_EQ(outcome.results.size(), 4u);
    EXPECT_EQ(outcome.results[1], outcome.results[0]) << "the refused glyph adds nothing";
    EXPECT_EQ(outcome.results[2], 2 * outcome.results[0]);
    EXPECT_GT(outcome.results[3], 0);
}

// arguments[0]: the data font file.
std::vector<double> LongDataFontLines(const std::vector<std::string>& arguments) {
    KsFontMgrInitializationData data;
    data.DataFontFilePath = KsString(arguments.at(0).c_str());
    FontLibCreateFontMgr(data);
    const std::u16string longName(190, u'x');  // the first piece holds "FontName=" and 190 more
    std::vector<double> results = {
        EstimateLength(u"ABC", u"Probe", KS_FONT_TYPE_UG).length,
        double(ks::fontmgr::g_fontMgr->DataFonts().Records()[0]->CharRanges.Count()),
        EstimateLength(u"A", longName.c_str(), KS_FONT_TYPE_UG).length};
    FontLibDeleteFontMgr();
    return results;
}
KS_PEAK_SCENARIO("long-data-font-lines", LongDataFontLines);

// A data font file whose character data is one line of 10 MB: read in
// pieces, its section keeps the first 65,536 entries; a name line of 10 MB
// opens a section of its first piece.
TEST(MemoryPeak, DataFontFileWithTenMegabyteLines) {
    ScratchDir folder;
    std::string file = "FontName=Probe\nAscent=10\nChar=65:5;66:7;";
    while (file.size() < 10'000'000) file += "67:1;";
    file += "\nFontName=" + std::string(10'000'000, 'x') + "\nAscent=10\nChar=65:3;\n";
    const PeakOutcome outcome = RunMeasuringPeak("long-data-font-lines", {folder.Write("fonts.dat", file)});
    ExpectBoundedPeak(outcome, "data font file with 10 MB lines");
    ASSERT_EQ(outcome.results.size(), 3u);
    EXPECT_FLOAT_EQ(outcome.results[0], (5 + 7 + 1) / 10.0f);
    EXPECT_EQ(outcome.results[1], double(KS_DATA_FONT_RANGE_LIMIT));
    EXPECT_FLOAT_EQ(outcome.results[2], 3 / 10.0f);
}

std::vector<double> LargeImages(const std::vector<std::string>&) {
    offscreen::InstallNullGL();
    ManagerScope fonts{std::string(KS_TEST_SOURCE_DIR) +
                       "/fuzz/regressions/font_file/far_corners_tiny_upem.ttf"};
    const KsString text(u"Ag \u6C38\uFDD0");
    KsSArray<KsString> families;
    FontLibRetrieveFontFamilies(families);
    std::vector<double> advances;
    for (int slot = 0; slot < 4; ++slot) {
        KsFontKey key;
        FontLibFindFontKey(families[0], 12, key, slot >= 2, slot % 2 == 1, false, false);
        FontLibCreateTextByBmp(key, text);
        advances.push_back(FontLibDrawTextByBmp(key, text));
    }
    return advances;
}
KS_PEAK_SCENARIO("large-images", LargeImages);

// Images just inside the bound (15 MB each, found by fuzzing) drawn in all
// four style slots: the fonts share one budget.
TEST(MemoryPeak, LargeImagesDrawnInEveryStyleSlot) {
    const PeakOutcome outcome = RunMeasuringPeak("large-images");
    ExpectBoundedPeak(outcome, "15 MB images in four style slots");
    ASSERT_EQ(outcome.results.size(), 4u);
    for (double advance : outcome.results) EXPECT_GT(advance, 0);
}

// arguments[0]: the mesh budget in bytes.
std::vector<double> Spirals(const std::vector<std::string>& arguments) {
    offscreen::InstallNullGL();
    ks::glyph::SetMeshBudget(std::stoull(arguments.at(0)));
    std::vector<double> results;
    {
        ManagerScope fonts{FixturePath("spirals.ttf")};
        std::u16string units;
        for (char16_t code = 0x4E00; code < 0x4E00 + 100; ++code) units += code;
        const KsString text(units.c_str());
        const KsFontKey key = fonts.Key("KsTest Spiral", 12);
        FontLibCreateTextByVector(key, text, nullptr);
        results.push_back(FontLibDrawTextByVector(key, text, nullptr, nullptr));
        results.push_back(double(ks::glyph::KeptMeshBytes()));
    }
    return results;
}
KS_PEAK_SCENARIO("spirals", Spirals);

// 100 distinct spirals drawn as vector text keep some 8 MB of meshes; under
// a budget of 1 MiB they draw as far, the meshes kept stay inside it, and
// the peak falls by most of what the meshes would keep.
TEST(MemoryPeak, SpiralMeshesUnderTheBudget) {
    const PeakOutcome free = RunMeasuringPeak("spirals", {std::to_string(KS_VECTOR_MESH_BUDGET)});
    const PeakOutcome budgeted = RunMeasuringPeak("spirals", {std::to_string(1 << 20)});
    ExpectBoundedPeak(free, "100 spirals");
    ExpectBoundedPeak(budgeted, "100 spirals under a 1 MiB mesh budget");
    ASSERT_EQ(free.results.size(), 2u);
    ASSERT_EQ(budgeted.results.size(), 2u);
    EXPECT_GT(free.results[0], 0);
    EXPECT_EQ(budgeted.results[0], free.results[0]);
    EXPECT_GT(free.results[1], 3 * kMiB) << "the spirals' meshes";
    EXPECT_LE(budgeted.results[1], 1 * kMiB);
    std::printf("meshes kept %.1f MiB and %.1f MiB\n", free.results[1] / kMiB, budgeted.results[1] / kMiB);
    if (!kSanitized) {
        EXPECT_LT(budgeted.peakRise, free.peakRise - (free.results[1] - kMiB) / 2);
    }
}

}  // namespace
