// SPDX-License-Identifier: MIT
// Revalidation: a check that finds nothing changed keeps the table and
// reads nothing; any change of a font, a metrics file or a folder loads
// the table again, as a fresh load of the new state gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/registration_library.h"
#include "platform/folder_stamps.h"
#include "registry/folder_scan.h"
#include "support/family_table.h"
#include "support/fixtures.h"
#include "support/font_file_changes.h"
#include "support/manager_scope.h"
#include "support/scratch_dir.h"

using namespace ks::fontmgr;
using ks::registry::IndexSettings;
using ks::registry::IndexStats;

namespace {

namespace fs = std::filesystem;

class RevalidationTest : public ::testing::Test {
protected:
    RevalidationTest() {
        for (const char* name :
             {"ks_sans.ttf", "ks_sans_bold.ttf", "ks_pair.ttc", "ks_type1.pfb", "ks_type1.pfm"})
            fonts_.Copy(FixturePath(name), name);
        settings_.enabled = true;
        settings_.folder = cache_.Path();
        settings_.racyWindowNs = 0;  // each change is made visible by its change time
        const ks::ft::RegistrationLibrary library;
        settings_.freetypeVersion = ks::registry::IndexSettingsFromEnvironment(library.Get()).freetypeVersion;
        options_.index = &settings_;
        options_.stats = &stats_;
    }

    // Loads the folder in the current manager.
    void Load() {
        KsSArray<KsString> list;
        list.Add(KsString(fonts_.Path().c_str()));
        FontLibSetFontDirectories(list);
        LoadFonts(*g_fontMgr, options_);
    }
    bool Revalidate() {
        stats_ = IndexStats();
        return RevalidateFonts(*g_fontMgr, options_);
    }
    // What a fresh manager loads from the folder now.
    FamilyTable Fresh() {
        ManagerScope manager;
        Load();
        return CurrentFamilyTable();
    }

    ScratchDir fonts_;
    ScratchDir cache_;
    IndexSettings settings_;
    IndexStats stats_;
    LoadOptions options_;
};

// The stamps asked on the loading thread alone, and ahead on a second
// thread however few they are: the check sees the same.
class RevalidationAheadTest : public RevalidationTest, public ::testing::WithParamInterface<size_t> {
protected:
    RevalidationAheadTest() { options_.stampAheadFrom = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Stamps, RevalidationAheadTest,
                         ::testing::Values(ks::platform::kStampHere, size_t(1)),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                             return info.param == 1 ? "AheadOnASecondThread" : "OnTheLoadingThread";
                         });

TEST_P(RevalidationAheadTest, NothingChangedKeepsTheTableAndReadsNothing) {
    const FamilyTable expected = Fresh();
    ManagerScope manager;
    Load();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(Revalidate());
        EXPECT_EQ(0, stats_.filesRead + stats_.filesFromIndex + stats_.foldersListed);
    }
    EXPECT_TRUE(SameFamilyTables(expected, CurrentFamilyTable()));
}

TEST_P(RevalidationAheadTest, EachChangeLoadsTheNewStateOnce) {
    const std::string sans = fonts_ / "ks_sans.ttf";
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a font rewritten in place, its time put back",
         [&] {
             const auto before = StatOf(sans);
             ChangeVisibly(sans, [&] {
                 WriteAll(sans, RenamedSans());
                 RestoreModified(sans, before);
             });
         }},
        {"a font added", [&] { fonts_.Copy(FixturePath("ks_cubic.otf"), "ks_cubic.otf"); }},
        {"a font removed", [&] { fs::remove(fonts_ / "ks_pair.ttc"); }},
        {"a Type 1 metrics file changed",
         [&] {
             const std::string pfm = fonts_ / "ks_type1.pfm";
             ChangeVisibly(pfm, [&] { WriteAll(pfm, ReadAll(FixturePath("ks_type1_longdev.pfm"))); });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FamilyTable revalidated;
        {
            ManagerScope manager;
            Load();
            ASSERT_FALSE(Revalidate());
            c.change();
            EXPECT_TRUE(Revalidate());
            EXPECT_LE(stats_.filesRead, 2);  // only what changed, and the font of a metrics file
            revalidated = CurrentFamilyTable();
            EXPECT_FALSE(Revalidate());
        }
        EXPECT_TRUE(SameFamilyTables(Fresh(), revalidated));
    }
}

// A file the host registered by path after the load is kept by a reload,
// and its own change is seen.
TEST_F(RevalidationTest, FilesRegisteredByPathAreCheckedAndKept) {
    ScratchDir other;
    const std::string added = other.Copy(FixturePath("ks_sans.ttf"), "extra.ttf");
    ManagerScope manager;
    fs::remove(fonts_ / "ks_sans.ttf");
    Load();
    manager.Register(added);
    ASSERT_FALSE(Revalidate());
    const auto before = StatOf(added);
    ChangeVisibly(added, [&] {
        WriteAll(added, RenamedSans());
        RestoreModified(added, before);
    });
    EXPECT_TRUE(Revalidate());
    const std::vector<std::u16string> families = manager.Families();
    EXPECT_NE(families.end(), std::find(families.begin(), families.end(), u"KsTest Sanz"));
    EXPECT_FALSE(Revalidate());
}

// Through the export: nothing to revalidate without a manager, before a
// load and after the table was emptied; a load of files changed just now
// proves nothing, so the first revalidation loads again.
TEST_F(RevalidationTest, TheExportRevalidatesOnlyALoadedTable) {
    EXPECT_FALSE(FontLibRevalidateFonts());
    ManagerScope manager;
    EXPECT_FALSE(FontLibRevalidateFonts());
    const ScopedEnv index("KS_FONTMGR_CACHE_DIR", cache_.Path().c_str());
    ASSERT_TRUE(manager.Load({fonts_.Path()}));
    EXPECT_TRUE(FontLibRevalidateFonts());  // the fixtures were copied within the last 2 s
    EXPECT_FALSE(manager.Families().empty());
    FontLibRemoveAllFonts();
    EXPECT_FALSE(FontLibRevalidateFonts());
}

}  // namespace
