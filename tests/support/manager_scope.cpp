// SPDX-License-Identifier: MIT
#include "support/manager_scope.h"

#include <gtest/gtest.h>

#include "fontmgr/font_mgr.h"

using namespace ks::fontmgr;
using ks::registry::FamilyRecord;

// userData_ is declared before userFolders_, so its path exists when the folders are set up, and
// both are ready before the manager is created.
ManagerScope::ManagerScope(const KsFontMgrInitializationData& data) : userFolders_(userData_.Path()) {
    FontLibCreateFontMgr(data);
}

// Delegating creates the manager before the first file is registered.
ManagerScope::ManagerScope(std::initializer_list<std::string> fontPaths) : ManagerScope() {
    for (const std::string& path : fontPaths) Register(path);
}

// The body runs before the members are destroyed, so the manager goes while its folders are still
// in place.
ManagerScope::~ManagerScope() { FontLibDeleteFontMgr(); }

void ManagerScope::Register(const std::string& fontPath) {
    KsSArray<KsString> paths;
    paths.Add(KsString(fontPath.c_str()));
    FontLibLoadAllFontOrvex(paths);
}

KsFontKey ManagerScope::Key(const char* family, unsigned short points, bool bold, bool italic) const {
    KsFontKey key;
    FontLibFindFontKey(KsString(family), points, key, bold, italic, false, false);
    // EXPECT rather than ASSERT: the key is returned even when the lookup failed the test.
    EXPECT_TRUE(key.IsValid()) << family;
    EXPECT_EQ(key.GetFontFamilyName().Compare(KsString(family).Data()), 0) << family;
    return key;
}

bool ManagerScope::Load(const std::vector<std::string>& directories) {
    KsSArray<KsString> list;
    for (const std::string& directory : directories) list.Add(KsString(directory.c_str()));
    FontLibSetFontDirectories(list);
    return FontLibLoadFonts();
}

std::vector<std::u16string> ManagerScope::Families() const {
    std::vector<std::u16string> result;
    // A name without text becomes an empty string, because a string cannot be built from null.
    for (const FamilyRecord& family : g_fontMgr->Families())
        result.emplace_back(family.Name.Data() ? family.Name.Data() : u"");
    return result;
}
