#include "support/manager_scope.h"

#include <cstdlib>

#include "fontmgr/font_mgr.h"

ManagerScope::ManagerScope(const KsFontMgrInitializationData& data) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    hadDataHome_ = dataHome != nullptr;
    if (dataHome) savedDataHome_ = dataHome;
    setenv("XDG_DATA_HOME", userData_.Path().c_str(), 1);
    FontLibCreateFontMgr(data);
}

ManagerScope::~ManagerScope() {
    FontLibDeleteFontMgr();
    if (hadDataHome_) {
        setenv("XDG_DATA_HOME", savedDataHome_.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

bool ManagerScope::Load(const std::vector<std::string>& directories) {
    KsSArray<KsString> list;
    for (const std::string& directory : directories) list.Add(KsString(directory.c_str()));
    FontLibSetFontDirectories(list);
    return FontLibLoadFonts();
}

std::vector<std::u16string> ManagerScope::Families() const {
    std::vector<std::u16string> result;
    for (const FamilyRecord& family : g_fontMgr->Families)
        result.emplace_back(family.Name.Data() ? family.Name.Data() : u"");
    return result;
}
