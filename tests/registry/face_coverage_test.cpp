// SPDX-License-Identifier: MIT
// The coverage kept per face: exact membership in either form, the bound,
// and what is read from a face.
#include "registry/face_coverage.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "freetype/freetype_library.h"
#include "support/fixtures.h"

namespace {

using ks::registry::CharCoverage;
using ks::registry::DesignClass;

// Every 16-bit code is compared with a plain table of flags, so a set kept as ranges and one kept
// as bits must answer alike. The input is sorted but may repeat a code, as 0x21 does.
TEST(FaceCoverage, RangesAndScatteredSetsAnswerExactlyWithinTheBound) {
    struct Case {
        const char* what;
        std::vector<uint16_t> codes;
    };
    std::vector<uint16_t> everyOther;
    // The counter is wider than the codes on purpose: a uint16_t would wrap from 0xFFFE to 0 and
    // the loop would not end. No two of these codes are adjacent, so as ranges each would need its
    // own entry.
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
            // Stopping at the first wrong code avoids up to 65536 failures for one mistake.
            ASSERT_EQ(set.Contains(code), expected[code]) << code;
            if (code <= 0xFF && expected[code]) ++inFirstBlock;
        }
        // CountIn includes both ends and counts a repeated code once: the first case gives 4, for
        // 0x20, 0x21, 0x22 and 0x41.
        EXPECT_EQ(set.CountIn(0, 0xFF), inFirstBlock);
        // A code above 16 bits must be refused and not cut down: 0x10000 would become 0, which the
        // every-other-code set contains.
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
    // This one reads an installed system font and not a fixture, so the test needs DejaVu Sans
    // Mono at this path.
    EXPECT_EQ(
        ks::registry::ReadFaceCoverage(KsString("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"), 0)
            .Class,
        DesignClass::Mono);
    // A file that can't be read as a font gives an empty coverage, not an error the caller has to
    // handle.
    EXPECT_TRUE(ks::registry::ReadFaceCoverage(KsString(FixturePath("not_a_font.ttf").c_str()), 0)
                    .Characters.IsEmpty());
}

// The font index gives ranges or bits back; only the form FromSortedCodes
// makes is taken, so a set read back answers as the one read from the face.
TEST(FaceCoverage, StoredFormsAreTakenBackOnlyInTheFormCoverageMakes) {
    using Range = CharCoverage::Range;
    std::vector<Range> most;
    // The ranges are {0,0}, {2,2}, {4,4} and so on: single codes with a gap of one between them,
    // so no two could be merged.
    for (uint32_t i = 0; i < CharCoverage::kMaxRanges; ++i)
        most.push_back({uint16_t(2 * i), uint16_t(2 * i)});
    std::vector<Range> tooMany = most;
    // The added range is still ascending and apart from the others, which leaves the count as the
    // only reason to refuse the list.
    tooMany.push_back({0xFFFF, 0xFFFF});
    struct RangeCase {
        const char* what;
        std::vector<Range> ranges;
        bool taken;
    };
    const RangeCase rangeCases[] = {
        {"ascending and apart", {{0x20, 0x7E}, {0xA0, 0xFF}, {0xFFFF, 0xFFFF}}, true},
        {"none", {}, true},
        {"as many as the bound holds", most, true},
        {"one more than the bound", tooMany, false},
        {"descending", {{0xA0, 0xFF}, {0x20, 0x7E}}, false},
        {"overlapping", {{0x20, 0x7E}, {0x7E, 0xFF}}, false},
        {"adjacent: one range", {{0x20, 0x7E}, {0x7F, 0xFF}}, false},
        {"first after last", {{0x7E, 0x20}}, false},
    };
    for (const RangeCase& c : rangeCases) {
        SCOPED_TRACE(c.what);
        const std::optional<CharCoverage> set = CharCoverage::FromRanges(c.ranges);
        ASSERT_EQ(set.has_value(), c.taken);
        if (set) {
            EXPECT_EQ(set->Ranges(), c.ranges);
        }
    }

    std::vector<uint16_t> everyOther;
    for (uint32_t code = 0; code <= 0xFFFF; code += 2) everyOther.push_back(uint16_t(code));
    const CharCoverage scattered = CharCoverage::FromSortedCodes(everyOther);
    // The round trip below means something only if this set is kept as bits; as ranges, Bits()
    // would be empty.
    ASSERT_FALSE(scattered.Bits().empty());
    const std::optional<CharCoverage> back =
        CharCoverage::FromBits(scattered.Bits().data(), scattered.Bits().size());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, scattered);
    EXPECT_FALSE(CharCoverage::FromBits(scattered.Bits().data(), scattered.Bits().size() - 1)) << "short";
    // 0x0F sets four bits and clears four, so no run reaches into the next byte. That makes as
    // many ranges as bytes, more than kMaxRanges, and bits are the right form. All 0xFF is a
    // single run, which belongs in ranges.
    const std::vector<uint8_t> manyRuns(CharCoverage::kCoverageByteBound, 0x0F);  // a run per byte
    const std::vector<uint8_t> oneRun(CharCoverage::kCoverageByteBound, 0xFF);
    EXPECT_TRUE(CharCoverage::FromBits(manyRuns.data(), manyRuns.size()));
    EXPECT_FALSE(CharCoverage::FromBits(oneRun.data(), oneRun.size())) << "ranges hold it";
}

// The switch between forms is tested on both sides. Exactly kMaxRanges ranges still stay ranges,
// and one more moves the set to bits. Both report the same ByteSize, the full bound, so only the
// empty counterpart tells which form was chosen.
TEST(FaceCoverage, AFaceAtTheBoundKeepsRangesAndOneCodeMoreKeepsBits) {
    const ks::ft::LibraryRef freeType = ks::ft::Acquire();
    const CharCoverage ranges =
        ks::registry::ReadFaceCoverage(KsString(FixturePath("ks_scatter_ranges.ttf").c_str()), 0).Characters;
    EXPECT_EQ(ranges.Ranges().size(), CharCoverage::kMaxRanges);
    EXPECT_TRUE(ranges.Bits().empty());
    EXPECT_EQ(ranges.ByteSize(), CharCoverage::kCoverageByteBound);
    const CharCoverage bits =
        ks::registry::ReadFaceCoverage(KsString(FixturePath("ks_scatter_bits.ttf").c_str()), 0).Characters;
    EXPECT_TRUE(bits.Ranges().empty());
    EXPECT_EQ(bits.ByteSize(), CharCoverage::kCoverageByteBound);
    // Changing the form must not lose codes: all kMaxRanges + 1 are still counted.
    EXPECT_EQ(bits.CountIn(0x4E00, 0x9FFF), CharCoverage::kMaxRanges + 1);
}

}  // namespace
