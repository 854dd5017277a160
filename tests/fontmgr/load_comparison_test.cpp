// SPDX-License-Identifier: MIT
// Loading with the registration library and the font index gives the table
// that loading with every FreeType driver and no index gives, record for
// record, field for field: without an index, with a fresh one and from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/registration_library.h"
#include "registry/folder_scan.h"
#include "support/family_table.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"
#include "support/scratch_dir.h"

using namespace ks::fontmgr;
using ks::ft::RegistrationLibrary;
using ks::registry::IndexSettings;
using ks::registry::IndexSettingsFromEnvironment;
using ks::registry::IndexStats;

namespace {

FamilyTable Load(const std::vector<std::string>& folders, const ks::fontmgr::LoadOptions& options) {
    ManagerScope manager;
    KsSArray<KsString> list;
    for (const std::string& folder : folders) list.Add(KsString(folder.c_str()));
    FontLibSetFontDirectories(list);
    ks::fontmgr::LoadFonts(*g_fontMgr, options);
    return CurrentFamilyTable();
}

FamilyTable LoadWithEveryDriver(const std::vector<std::string>& folders) {
    ks::fontmgr::LoadOptions options;
    options.fullFreeType = true;
    return Load(folders, options);
}

// Each way of loading that must give the reference table.
void ExpectEveryLoadGivesTheReference(const std::vector<std::string>& folders) {
    const FamilyTable expected = LoadWithEveryDriver(folders);
    ASSERT_FALSE(expected.records.empty());

    ScratchDir cache;
    const RegistrationLibrary library;
    IndexSettings settings = IndexSettingsFromEnvironment(library.Get());
    settings.enabled = true;
    settings.folder = cache.Path();
    settings.racyWindowNs = 0;  // nothing changes meanwhile
    IndexSettings off = settings;
    off.enabled = false;

    IndexStats cold, warm, none;
    LoadOptions options;
    options.index = &off;
    options.stats = &none;
    EXPECT_TRUE(SameFamilyTables(expected, Load(folders, options))) << "no index";
    options.index = &settings;
    options.stats = &cold;
    EXPECT_TRUE(SameFamilyTables(expected, Load(folders, options))) << "cold";
    options.stats = &warm;
    EXPECT_TRUE(SameFamilyTables(expected, Load(folders, options))) << "warm";
    EXPECT_EQ(none.filesRead, cold.filesRead);
    EXPECT_EQ(0, warm.filesRead);
}

TEST(LoadComparison, FixtureFolderGivesTheReferenceTableEveryWay) {
    ExpectEveryLoadGivesTheReference({KS_TEST_FIXTURES});
}

// Whatever fonts this machine has (run here also with Noto, TeX Gyre and
// the other large font packages installed).
TEST(LoadComparison, MachineFontSetGivesTheReferenceTableEveryWay) {
    ExpectEveryLoadGivesTheReference(MachineFontFolders());
}

}  // namespace
