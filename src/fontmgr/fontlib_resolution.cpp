// The exported lookup that says how a name was resolved, and the list of
// names that were not found.
#include "fontmgr/family_lookup.h"
#include "fontmgr/font_mgr.h"
#include "fontmgr/name_resolution.h"
#include "ksfontmgr/font_resolution.h"

bool FontLibResolveFontKey(const KsString& name, unsigned short size, char attributes, KsFontKey& key,
                           KsFontResolution& resolution, bool strict) {
    if (!g_fontMgr) {
        resolution = KsFontResolution();
        resolution.RequestedName = name;
        return false;
    }
    return kslookup::KeyByRequest(*g_fontMgr, name, size, attributes, key, strict, &resolution) ==
           kslookup::kFound;
}

void FontLibGetMissingFontNames(KsSArray<KsMissingFontName>& names) {
    names.RemoveAll();
    if (!g_fontMgr) return;
    names.SetCapacity(uint32_t(g_fontMgr->MissingNames.size()));
    for (const KsMissingFontName& missing : g_fontMgr->MissingNames) names.Add(missing);
}

void FontLibClearMissingFontNames() {
    if (!g_fontMgr) return;
    g_fontMgr->MissingNames.clear();
    g_fontMgr->MissingNameSet.clear();
}

const char* FontLibResolutionRuleName(EFontResolutionRule rule) {
    switch (rule) {
        case EFontResolutionRule::NotFound:
            return "not found";
        case EFontResolutionRule::FamilyName:
            return "family name";
        case EFontResolutionRule::FamilyNameOfAnotherType:
            return "family name of another type";
        case EFontResolutionRule::LocalizedName:
            return "localized name";
        case EFontResolutionRule::LocalizedNameOfAnotherType:
            return "localized name of another type";
        case EFontResolutionRule::MetricSubstitute:
            return "metric-compatible substitute";
        case EFontResolutionRule::DefaultFont:
            return "default font";
        case EFontResolutionRule::FirstFamily:
            return "first family";
    }
    return "unknown";
}
