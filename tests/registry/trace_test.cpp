// The trace: what registration and font creation give up on, named with
// FreeType's own error names, on stderr only at the levels asked for, in
// every build.
#include <gtest/gtest.h>

#include <string>

#include "fontmgr/font_mgr.h"
#include "glyph/ks_vector_font.h"
#include "registry/font_registration.h"
#include "support/manager_scope.h"
#include "support/scoped_trace.h"
#include "support/scratch_dir.h"

TEST(Trace, NamesTheFileRegistrationCannotOpen) {
    ScratchDir dir;
    const std::string path = dir.Write("fake.ttf", "not a font at all");
    ManagerScope manager;
    const struct {
        const char* setting;
        bool writes;
    } cases[] = {{"1", true},        {"registry:1", true},  {"all:3", true}, {"0", false},
                 {"index:3", false}, {"registry:0", false}, {"", false},     {nullptr, false}};
    for (const auto& c : cases) {
        ScopedTrace trace(c.setting);
        const std::string out = StderrOf([&] {
            EXPECT_EQ(ks::registry::RegistrationStatus::kNotUsable,
                      ks::registry::RegisterFontFile(*ks::fontmgr::g_fontMgr, KsString(path.c_str())));
        });
        const std::string line =
            "ksfontmgr[registry]: " + path + ": face 0 does not open: FT_Err_Unknown_File_Format\n";
        EXPECT_EQ(c.writes ? line : std::string(), out) << (c.setting ? c.setting : "unset");
    }
}

TEST(Trace, NamesTheFontThatCannotBeSized) {
    ManagerScope manager;  // the library the font would open in
    ScopedTrace trace("glyph:1");
    const std::string path = "/nonexistent/font.ttf";
    KsFont* font = nullptr;
    const std::string out =
        StderrOf([&] { font = ks::glyph::CreateVectorFont(KsString(path.c_str()), 0, 72); });
    EXPECT_EQ(nullptr, font);
    EXPECT_EQ("ksfontmgr[glyph]: " + path + ": no font at size 10: FT_Err_Cannot_Open_Resource\n", out);
}
