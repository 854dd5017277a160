// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system_aliases.h"
#include "support/ks_text.h"
#include "support/platform_skip.h"
#include "support/private_fontconfig.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"
#include "support/system_alias.h"

namespace {

using ks::platform::GenericFamily;
using ks::platform::SystemAliases;
using List = std::vector<std::u16string>;

// A configuration whose every rule is written here: an alias of a user's
// own, a generic family and the rule that gives every name that generic.
constexpr char kRules[] = R"(
  <alias binding="same"><family>Drawing Font</family>
    <prefer><family>Stand In One</family><family>Stand In Two</family></prefer></alias>
  <alias><family>sans-serif</family>
    <prefer><family>Default Sans</family><family>Second Sans</family><family>Stand In Two</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>Default Mono</family></prefer></alias>
  <match target="pattern"><test qual="all" name="family" compare="not_eq"><string>sans-serif</string></test>
    <edit name="family" mode="append_last"><string>sans-serif</string></edit></match>
)";

TEST(SystemAliasesTest, ListsTheConfiguredAliasesWithoutTheGenericTail) {
    KS_SKIP_ON_WINDOWS("fontconfig's substitution rules: Windows has none");
    ScratchDir dir;
    PrivateFontconfig config(dir, {}, kRules);
    SystemAliases aliases;
    EXPECT_EQ((List{u"Stand In One", u"Stand In Two"}), aliases.For(u"Drawing Font"));
    // A name the configuration says nothing about gets only the generic
    // families, which are cut.
    EXPECT_EQ(List{}, aliases.For(u"Unknown Font"));
    EXPECT_EQ((List{u"Default Sans", u"Second Sans", u"Stand In Two"}),
              aliases.Generic(GenericFamily::kSans));
    EXPECT_EQ(u"Default Mono", aliases.Generic(GenericFamily::kMonospace).front());
    // Absurd names give empty lists.
    EXPECT_EQ(List{}, aliases.For(u""));
    EXPECT_EQ(List{}, aliases.For(std::u16string(100000, u'x')));
}

TEST(SystemAliasesTest, KeepsTheConfigurationItParsedFirst) {
    KS_SKIP_ON_WINDOWS("fontconfig's substitution rules: Windows has none");
    ScratchDir dir;
    auto config = std::make_unique<PrivateFontconfig>(dir, std::vector<std::string>{}, kRules);
    SystemAliases aliases;
    ASSERT_EQ(2u, aliases.For(u"Drawing Font").size());
    config.reset();
    ScratchDir other;
    PrivateFontconfig empty(other, {});
    EXPECT_EQ(2u, aliases.For(u"Drawing Font").size());
    EXPECT_EQ(List{}, SystemAliases().For(u"Drawing Font"));
}

TEST(SystemAliasesTest, AConfigurationWithoutRulesAnswersEmptyLists) {
    ScratchDir dir;
    PrivateFontconfig config(dir, {});
    SystemAliases aliases;
    EXPECT_EQ(List{}, aliases.For(u"Arial"));
    EXPECT_EQ(List{}, aliases.Generic(GenericFamily::kSerif));
}

TEST(SystemAliasesTest, TheMachinesConfigurationNamesMetricCompatibleFamiliesFirst) {
    KS_SKIP_ON_WINDOWS("fontconfig's substitution rules: Windows has none");
    // The tests run with a private configuration; this one reads Debian's.
    ScopedEnv system("FONTCONFIG_FILE", "/etc/fonts/fonts.conf");
    SystemAliases aliases;
    const List arial = aliases.For(u"Arial");
    ASSERT_FALSE(arial.empty());
    EXPECT_EQ(u"Arimo", arial.front());
    for (const std::u16string& family : arial) EXPECT_NE(u"DejaVu Sans", family);
    ASSERT_FALSE(aliases.Generic(GenericFamily::kSans).empty());
}

#if defined(_WIN32)
// Windows' substitutes: a name, without its character set and without case,
// takes each family named for it once; a family substituted for itself and
// a value without a family say nothing.
TEST(SystemAliasesTest, WindowsFontSubstitutesNameTheFamiliesWithoutTheirCharacterSet) {
    const SystemAlias aliases[] = {
        {"KsTest Drawing Font", "KsTest Stand In"},
        {"KsTest Drawing Font,238", "KsTest Stand In,238"},
        {"KsTest Drawing Font,204", "KsTest Other,204"},
        {"KsTest Self", "kstest SELF"},
        {"KsTest Empty", ""},
        {"KsTest Empty,0", ",0"},
    };
    for (const SystemAlias& alias : aliases) {
        if (const char* why = alias.Unavailable()) GTEST_SKIP() << why;
    }
    SystemAliases system;
    const struct {
        const char16_t* name;
        List families;
    } cases[] = {
        {u"KsTest Drawing Font", {u"KsTest Stand In", u"KsTest Other"}},
        {u"kstest DRAWING font", {u"KsTest Stand In", u"KsTest Other"}},
        {u"KsTest Self", {}},
        {u"KsTest Empty", {}},
        {u"KsTest Drawing", {}},
        {u"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.families, system.For(c.name)) << Utf8(KsString(c.name));
    EXPECT_EQ(List{}, system.Generic(GenericFamily::kSans));
}
#endif

}  // namespace
