// SPDX-License-Identifier: MIT
// KS_FONTMGR_TRACE read into levels per component, and the lines written at
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/trace.h"
#include "support/scoped_trace.h"

using ks::platform::ParseTraceSetting;
using ks::platform::TraceComponent;
using ks::platform::TraceLevels;

namespace {

// The levels as "registry index sysfonts glyph lookup estimate", one digit
// each.
std::string Digits(const TraceLevels& levels) {
    std::string digits;
    // One digit per level is enough because parsing caps a level at 3, as "all:7" shows. The
    // position in the string is the component's index in Level.
    for (unsigned char level : levels.Level) digits += static_cast<char>('0' + level);
    return digits;
}

}  // namespace

TEST(TraceSetting, GivesTheLevelOfEachComponent) {
    // Later entries override earlier ones: "all:2,glyph:0" gives 222022 and "index:1,index:3"
    // gives 030000. Commas, spaces and tabs separate entries, and empty entries between them are
    // ignored.
    const struct {
        const char* setting;
        const char* levels;
    } cases[] = {
        {nullptr, "000000"},
        {"", "000000"},
        {"0", "000000"},
        {"1", "111111"},
        {"2", "222222"},
        {"all:2", "222222"},
        {"registry:2,index:1", "210000"},
        {"registry:2 index:1", "210000"},
        {" ,sysfonts:3,, glyph:1\t", "003100"},
        {"lookup:1,estimate:2", "000012"},
        {"all:2,glyph:0", "222022"},
        {"index:1,index:3", "030000"},
        {"all:7", "333333"},  // FT2_DEBUG's top level means everything
        {"index:99", "030000"},
        // Entries not understood are skipped, the others still count.
        {"nonsense:2,index:1", "010000"},
        {"registry,index:1", "010000"},
        {"registry:,index:1", "010000"},
        {"registry:-1,index:1", "010000"},
        {"registry:x,index:1", "010000"},
        {"registry:1000,index:1", "010000"},
        {"Registry:2", "000000"},
        {"registry:2:3", "000000"},
        {":2", "000000"},
        {"yes", "000000"},
        {"true", "000000"},
    };
    for (const auto& c : cases) {
        const TraceLevels levels = ParseTraceSetting(c.setting);
        const char* shown = c.setting ? c.setting : "unset";
        EXPECT_EQ(c.levels, Digits(levels)) << shown;
        // Any has to agree with the levels: it is set exactly when some component is above 0, so a
        // setting with no usable entry, such as "yes", leaves it false.
        EXPECT_EQ(std::string(c.levels) != "000000", levels.Any) << shown;
    }
}

// The enum's order is fixed here as well as the names. A component added or moved before kCount
// shifts the digits that the other test's table expects.
TEST(TraceSetting, NamesTheComponentsAsTheVariableSpellsThem) {
    std::string names;
    for (int i = 0; i < static_cast<int>(TraceComponent::kCount); ++i) {
        names += ks::platform::TraceComponentName(static_cast<TraceComponent>(i));
        names += ' ';
    }
    EXPECT_EQ("registry index sysfonts glyph lookup estimate ", names);
    // Each name, given alone, selects its own component only.
    for (int i = 0; i < static_cast<int>(TraceComponent::kCount); ++i) {
        const std::string entry =
            std::string(ks::platform::TraceComponentName(static_cast<TraceComponent>(i))) + ":1";
        // For i = 2 the entry is "sysfonts:1" and the expected digits are "001000", so a name that
        // also switched on a neighbour would fail.
        std::string expected(static_cast<int>(TraceComponent::kCount), '0');
        expected[i] = '1';
        EXPECT_EQ(expected, Digits(ParseTraceSetting(entry.c_str()))) << entry;
    }
}

TEST(TraceLine, IsWrittenAtItsLevelOrAbove) {
    const struct {
        const char* setting;
        const char* out;
    } cases[] = {
        {"index:2", "ksfontmgr[index]: one 1\nksfontmgr[index]: two 2\n"},
        {"index:1", "ksfontmgr[index]: one 1\n"},
        {"all:1", "ksfontmgr[index]: one 1\n"},
        {"registry:3", ""},
        {"0", ""},
    };
    for (const auto& c : cases) {
        ScopedTrace trace(c.setting);
        // The counter is both the number printed and the record of how often arguments were
        // evaluated. With "index:1" only the first line runs its ++evaluated, so the output is
        // "one 1" and the counter stays at 1.
        int evaluated = 0;
        const std::string out = StderrOf([&] {
            KS_TRACE_AT(kIndex, 1, "one %d", ++evaluated);
            KS_TRACE_AT(kIndex, 2, "two %d", ++evaluated);
            KS_TRACE_AT(kIndex, 3, "three %d", ++evaluated);
        });
        EXPECT_EQ(c.out, out) << c.setting;
        // A line not written costs no evaluation of its arguments.
        EXPECT_EQ(static_cast<int>(std::count(out.begin(), out.end(), '\n')), evaluated) << c.setting;
    }
}

// The checks fix the start of the line, a single newline and its place at the end, but not how
// much of the 5000 characters is kept. A message may be shortened as long as its newline survives.
TEST(TraceLine, KeepsALongMessageOnOneLine) {
    ScopedTrace trace("glyph:1");
    const std::string path(5000, 'x');
    const std::string out = StderrOf([&] { KS_TRACE_AT(kGlyph, 1, "%s: refused", path.c_str()); });
    // This has to stop the test when nothing was written, since back() on an empty string is
    // undefined.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(0u, out.find("ksfontmgr[glyph]: xxx"));
    EXPECT_EQ(1, std::count(out.begin(), out.end(), '\n'));
    EXPECT_EQ('\n', out.back());
}
