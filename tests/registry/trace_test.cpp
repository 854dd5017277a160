// SPDX-License-Identifier: MIT
// The trace: what registration and font creation give up on, named with
// FreeType's own error names, on stderr only at the levels asked for, in
// every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "glyph/ks_vector_font.h"
#include "ksfontmgr/ksfontmgr.h"
#include "registry/font_registration.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"
#include "support/scoped_env.h"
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
                      ks::fontmgr::RegisterFontFile(*ks::fontmgr::g_fontMgr, KsString(path.c_str())));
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

namespace {

// The lines of `out` that start with `prefix`, sorted: folders list in no
// fixed order.
std::vector<std::string> LinesOf(const std::string& out, const std::string& prefix) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// FontLibLoadFonts over a folder of a Windows bitmap font, a TrueType font of
// bitmap strikes only, a text file named .ttf and a truncated font beside a
// good one names each refused file with its reason, the same from the files (cold), from the font index
// (warm) and with the index off; the index lines say which it was.
TEST(Trace, NamesEachFileTheLoadRefusesColdWarmAndWithoutIndex) {
    ScratchDir fonts;
    fonts.Copy(FixturePath("ks_sans.ttf"), "ks_sans.ttf");
    fonts.Copy("/usr/share/wine/fonts/sserife.fon", "sserife.fon");
    const std::string bitmap = fonts.Copy(FixturePath("ks_bitmap_only.ttf"), "bitmap.ttf");
    const std::string text = fonts.Write("text.ttf", "a text file, not a font\n");
    std::ifstream sans(FixturePath("ks_sans.ttf"), std::ios::binary);
    std::string head(300, '\0');  // the table directory, without the tables it names
    sans.read(head.data(), std::streamsize(head.size()));
    const std::string truncated = fonts.Write("truncated.ttf", head);
    const std::string refused[] = {
        "ksfontmgr[registry]: " + bitmap + ": face 0 refused: no outlines (bitmap strikes only)",
        "ksfontmgr[registry]: " + fonts.Path() +
            "/sserife.fon: face 0 does not open: FT_Err_Unknown_File_Format (not TrueType, CFF or Type 1)",
        "ksfontmgr[registry]: " + text +
            ": face 0 does not open: FT_Err_Unknown_File_Format (not TrueType, CFF or Type 1)",
        "ksfontmgr[registry]: " + truncated + ": face 0 does not open: FT_Err_Hmtx_Table_Missing",
    };
    const std::vector<std::string> expected(std::begin(refused), std::end(refused));
    // The index trusts no stamp taken within 2 s of a change (timestamps
    // are coarse), and no one can set a change time back: let the files age.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));

    ScratchDir cache;
    const ScopedEnv indexFolder("KS_FONTMGR_CACHE_DIR", cache.Path().c_str());
    const std::string folder = "ksfontmgr[index]: " + fonts.Path();
    const struct {
        const char* name;
        const char* noCache;
        std::vector<std::string> indexLines;  // among those written
    } runs[] = {
        {"cold",
         nullptr,
         {folder + ": no index yet", folder + ": listed, 5 files", folder + ": index rewritten, 5 files"}},
        {"warm", nullptr, {folder + ": listing from the index, 5 files"}},
        {"index off", "", {"ksfontmgr[index]: font index off: KS_FONTMGR_NO_CACHE is set"}},
    };
    for (const auto& run : runs) {
        const ScopedEnv noCache("KS_FONTMGR_NO_CACHE", run.noCache);
        ManagerScope manager;
        const ScopedTrace trace("registry:1,index:2");
        const std::string out = StderrOf([&] { EXPECT_TRUE(manager.Load({fonts.Path()})); });
        EXPECT_EQ(expected, LinesOf(out, "ksfontmgr[registry]: ")) << run.name << "\n" << out;
        const std::vector<std::string> index = LinesOf(out, "ksfontmgr[index]: ");
        for (const std::string& line : run.indexLines)
            EXPECT_TRUE(Has(index, line)) << run.name << ": " << line << "\n" << out;
        // Warm, no file is read again.
        if (std::string(run.name) == "warm") {
            EXPECT_EQ(std::string::npos, out.find(": read: ")) << out;
        }
        EXPECT_EQ(std::vector<std::u16string>{u"KsTest Sans"}, manager.Families()) << run.name;
    }
}

// A name the table does not hold is traced with what stands in for it.
TEST(Trace, NamesWhatStandsInForAFamilyNotFound) {
    ManagerScope manager({FixturePath("ks_sans.ttf")});
    const struct {
        const char* name;
        const char* out;
    } cases[] = {
        {"KsTest Sans", ""},
        {"No Such Family", "ksfontmgr[lookup]: \"No Such Family\" not found: first family \"KsTest Sans\"\n"},
    };
    const ScopedTrace trace("lookup:2");
    for (const auto& c : cases) {
        KsFontKey key;
        const std::string out =
            StderrOf([&] { FontLibFindFontKey(KsString(c.name), 12, key, false, false, false, false); });
        EXPECT_EQ(c.out, out) << c.name;
    }
}
