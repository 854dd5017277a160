// The debug trace: what registration and font creation give up on, named
// with FreeType's own error names, on stderr only while KS_FONTMGR_TRACE is
// "1" and only in builds without NDEBUG.
#include <gtest/gtest.h>

#include <string>

#include "fontmgr/font_mgr.h"
#include "glyph/ks_vector_font.h"
#include "platform/trace.h"
#include "registry/font_registration.h"
#include "support/manager_scope.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

using ks::platform::kTraceCompiled;

namespace {

// What a call writes to stderr.
template <class Call>
std::string StderrOf(Call call) {
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(Trace, NamesTheFileRegistrationCannotOpen) {
    ScratchDir dir;
    const std::string path = dir.Write("fake.ttf", "not a font at all");
    ManagerScope manager;
    const struct {
        const char* setting;
        bool writes;
    } cases[] = {{"1", kTraceCompiled}, {"0", false}, {"", false}, {nullptr, false}};
    for (const auto& c : cases) {
        ScopedEnv trace("KS_FONTMGR_TRACE", c.setting);
        const std::string out = StderrOf([&] {
            EXPECT_EQ(ks::registry::RegistrationStatus::kNotUsable,
                      ks::registry::RegisterFontFile(*ks::fontmgr::g_fontMgr, KsString(path.c_str())));
        });
        const std::string line =
            "ksfontmgr: " + path + ": face 0 does not open: FT_Err_Unknown_File_Format\n";
        EXPECT_EQ(c.writes ? line : std::string(), out) << (c.setting ? c.setting : "unset");
    }
}

TEST(Trace, NamesTheFontThatCannotBeSized) {
    ManagerScope manager;  // the library the font would open in
    ScopedEnv trace("KS_FONTMGR_TRACE", "1");
    const std::string path = "/nonexistent/font.ttf";
    KsFont* font = nullptr;
    const std::string out =
        StderrOf([&] { font = ks::glyph::CreateVectorFont(KsString(path.c_str()), 0, 72); });
    EXPECT_EQ(nullptr, font);
    const std::string line = "ksfontmgr: " + path + ": no font at size 10: FT_Err_Cannot_Open_Resource\n";
    EXPECT_EQ(kTraceCompiled ? line : std::string(), out);
}
