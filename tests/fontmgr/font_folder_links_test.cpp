// SPDX-License-Identifier: MIT
// Symbolic links in font folders: loops of links, a link to the folder
// itself, dangling links and a font folder that is itself a loop. Loading
// ends, and every real font registers once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fifos_and_links.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"
#include "support/platform_skip.h"
#include "support/scratch_dir.h"

namespace {

int FamilyOf(const char* name) {
    KsString english;
    return FontLibFindEnglishFontName(KsString(name), english);
}

TEST(FontFolderLinks, LoopsEndAndTheRestRegisters) {
    KS_SKIP_ON_WINDOWS("symbolic links, which take a privilege to make there");
    ScratchDir dir;
    const std::string fonts = dir.MakeFolder("fonts");
    const std::string other = dir.MakeFolder("other");
    dir.Copy(FixturePath("ks_sans.ttf"), "fonts/ks_sans.ttf");
    const std::string cubic = dir.Copy(FixturePath("ks_cubic.otf"), "other/ks_cubic.otf");
    const struct {
        std::string target, link;
    } links[] = {
        {".", fonts + "/self"},                         // the folder itself
        {"..", fonts + "/parent"},                      // the folder above, which holds this one
        {fonts + "/b.ttf", fonts + "/a.ttf"},           // a.ttf -> b.ttf -> a.ttf
        {fonts + "/a.ttf", fonts + "/b.ttf"},           //
        {fonts + "/missing.ttf", fonts + "/gone.ttf"},  // dangling
        {cubic, fonts + "/linked.otf"},                 // a link to a font registers it
        {dir / "loop2", dir / "loop1"},                 // a font folder that is a loop
        {dir / "loop1", dir / "loop2"},
    };
    for (const auto& link : links) ASSERT_TRUE(MakeSymlink(link.target, link.link)) << link.link;

    ManagerScope manager;
    EXPECT_TRUE(manager.Load({fonts, dir / "loop1", fonts + "/self", fonts + "/parent/fonts/self"}));
    const std::vector<std::u16string> families = manager.Families();
    EXPECT_EQ(families, (std::vector<std::u16string>{u"KsTest Cubic", u"KsTest Sans"}));
    EXPECT_GE(FamilyOf("KsTest Sans"), 0);
    EXPECT_GE(FamilyOf("KsTest Cubic"), 0);
}

}  // namespace
