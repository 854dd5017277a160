// Loading with the registration library gives the table that loading with
// every FreeType driver gives, record for record, field for field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "support/family_table.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"
#include "support/scratch_dir.h"

using namespace ks::fontmgr;
using namespace ks::registry;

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

TEST(LoadComparison, FixtureFolderGivesTheSameTableWithEitherLibrary) {
    const std::vector<std::string> folders = {KS_TEST_FIXTURES};
    const FamilyTable expected = LoadWithEveryDriver(folders);
    ASSERT_GT(expected.records.size(), 10u);
    EXPECT_TRUE(SameFamilyTables(expected, Load(folders, {})));
}

TEST(LoadComparison, MachineFontSetGivesTheSameTableWithEitherLibrary) {
    const std::vector<std::string> folders = MachineFontFolders();
    const FamilyTable expected = LoadWithEveryDriver(folders);
    ASSERT_FALSE(expected.records.empty());
    EXPECT_TRUE(SameFamilyTables(expected, Load(folders, {})));
}

}  // namespace
