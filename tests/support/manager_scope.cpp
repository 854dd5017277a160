#include "support/manager_scope.h"

#include "fontmgr/font_mgr.h"

using namespace ks::fontmgr;
using ks::registry::FamilyRecord;

ManagerScope::ManagerScope(const KsFontMgrInitializationData& data)
    : userFonts_("XDG_DATA_HOME", userData_.Path().c_str()),
      cache_("XDG_CACHE_HOME", (userData_ / "cache").c_str()) {
    FontLibCreateFontMgr(data);
}

ManagerScope::~ManagerScope() { FontLibDeleteFontMgr(); }

bool ManagerScope::Load(const std::vector<std::string>& directories) {
    KsSArray<KsString> list;
    for (const std::string& directory : directories) list.Add(KsString(directory.c_str()));
    FontLibSetFontDirectories(list);
    return FontLibLoadFonts();
}

std::vector<std::u16string> ManagerScope::Families() const {
    std::vector<std::u16string> result;
    for (const FamilyRecord& family : g_fontMgr->Families())
        result.emplace_back(family.Name.Data() ? family.Name.Data() : u"");
    return result;
}
