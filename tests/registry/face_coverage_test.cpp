// SPDX-License-Identifier: MIT
// The coverage kept per face: exact membership in either form, the bound,
// and what is read from a face.
#include "registry/face_coverage.h"

#include <gtest/gtest.h>

#include <vector>

#include "freetype/freetype_library.h"
#include "support/fixtures.h"

namespace {

using ks::registry::CharCoverage;
using ks::registry::DesignClass;

TEST(FaceCoverage, RangesAndScatteredSetsAnswerExactlyWithinTheBound) {
    struct Case {
        const char* what;
        std::vector<uint16_t> codes;
    };
    std::vector<uint16_t> everyOther;
    for (uint32_t code = 0; code <= 0xFFFF; code += 2) everyOther.push_back(uint16_t(code));
    const Case cases[] = {
        {"runs with a duplicate and adjacent codes", {0x20, 0x21, 0x21, 0x22, 0x41, 0x4E00, 0x4E01, 0xFFFF}},
        {"every other code: kept as bits", everyOther},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CharCoverage set = CharCoverage::FromSortedCodes(c.codes);
        EXPECT_LE(set.ByteSize(), CharCoverage::kCoverageByteBound);
        std::vector<bool> expected(0x10000, false);
        for (uint16_t code : c.codes) expected[code] = true;
        uint32_t inFirstBlock = 0;
        for (uint32_t code = 0; code <= 0xFFFF; ++code) {
            ASSERT_EQ(set.Contains(code), expected[code]) << code;
            if (code <= 0xFF && expected[code]) ++inFirstBlock;
        }
        EXPECT_EQ(set.CountIn(0, 0xFF), inFirstBlock);
        EXPECT_FALSE(set.Contains(0x10000));
        EXPECT_EQ(set.IsEmpty(), c.codes.empty());
    }
}

TEST(FaceCoverage, IsReadThroughTheEnginesCharmap) {
    const ks::ft::LibraryRef freeType = ks::ft::Acquire();  // faces open in the shared library
    const ks::registry::FaceCoverage japanese =
        ks::registry::ReadFaceCoverage(KsString(FixturePath("ks_han_jp.ttf").c_str()), 0);
    EXPECT_TRUE(japanese.Characters.Contains(0x3042));
    EXPECT_FALSE(japanese.Characters.Contains(0x6C49));
    EXPECT_EQ(japanese.Characters.CountIn(0x4E00, 0x9FA5), 4u);
    EXPECT_EQ(japanese.CodePages, ks::registry::kCodePageJapanese);
    EXPECT_EQ(japanese.Class, DesignClass::Sans);
    EXPECT_EQ(ks::registry::ReadFaceCoverage(KsString(FixturePath("ks_han_serif.ttf").c_str()), 0).Class,
              DesignClass::Serif);
    EXPECT_EQ(
        ks::registry::ReadFaceCoverage(KsString("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"), 0)
            .Class,
        DesignClass::Mono);
    EXPECT_TRUE(ks::registry::ReadFaceCoverage(KsString(FixturePath("not_a_font.ttf").c_str()), 0)
                    .Characters.IsEmpty());
}

}  // namespace
