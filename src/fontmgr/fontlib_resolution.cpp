// SPDX-License-Identifier: MIT
// The exported lookup that says how a name was resolved, and the list of
// names that were not found.
#include "fontmgr/font_mgr.h"
#include "ksfontmgr/font_resolution.h"

using namespace ks::fontmgr;

// Answers a font key together with an account of how the name was resolved, and gives the host the
// list of names that were not found. Lookups go through the manager's KeyByRequest, which also
// maintains that list; the host reads it and clears it in separate calls. Rule names for display
// need no manager.
bool FontLibResolveFontKey(const KsString& name, unsigned short size, char attributes, KsFontKey& key,
                           KsFontResolution& resolution, bool strict) {
    if (!g_fontMgr) {
        // Overwrites what an earlier call left in the record, so the host does not read an old
        // rule as this answer.
        resolution = KsFontResolution();
        resolution.RequestedName = name;
        return false;
    }
    return g_fontMgr->KeyByRequest(name, size, attributes, key, strict, &resolution) ==
           ks::lookup::LookupStatus::kFound;
}

void FontLibGetMissingFontNames(KsSArray<KsMissingFontName>& names) {
    // Comes before the manager test, so that a host without a manager gets an empty list and not
    // its old contents.
    names.RemoveAll();
    if (!g_fontMgr) return;
    const std::vector<KsMissingFontName>& missing = g_fontMgr->MissingNames();
    names.SetCapacity(uint32_t(missing.size()));
    for (const KsMissingFontName& name : missing) names.Add(name);
}

void FontLibClearMissingFontNames() {
    if (!g_fontMgr) return;
    // RememberMissing skips names already listed and stops at a full list; clearing lets a name be
    // recorded again and makes room.
    g_fontMgr->ForgetMissingNames();
}

const char* FontLibResolutionRuleName(EFontResolutionRule rule) {
    // Without a default label, compilers can warn when a new rule has no text here. The answers
    // are string literals: they stay valid and the host must not free them.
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
        case EFontResolutionRule::InstalledFontFile:
            return "installed font file";
        case EFontResolutionRule::FontFileFamily:
            return "family of the font file name";
        case EFontResolutionRule::StrokeFontStandIn:
            return "stand-in for a stroke font";
        case EFontResolutionRule::SystemAlias:
            return "system font alias";
        case EFontResolutionRule::ScriptCoverage:
            return "family covering the script";
        case EFontResolutionRule::FaceName:
            return "typographic, full or PostScript name";
        case EFontResolutionRule::SystemDefaultSans:
            return "system default sans";
    }
    return "unknown";
}
