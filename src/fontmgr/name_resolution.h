// Which family answers a requested name, by which rule, and the names that
// were asked for and not found.
#ifndef KSFONTMGR_FONTMGR_NAME_RESOLUTION_H
#define KSFONTMGR_FONTMGR_NAME_RESOLUTION_H

#include "fontmgr/family_lookup.h"
#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/ks_string.h"

namespace ks::fontmgr {

class KsFontMgr;

struct FamilyAnswer {
    int family = -1;
    EFontResolutionRule rule = EFontResolutionRule::NotFound;
    KsString standIn;             // the name that answered in place of the requested one
    char style = 0;               // KS_FONT_ATTR_BOLD | KS_FONT_ATTR_ITALIC that the name selected
    bool strokeFont = false;      // a CAD stroke font without outline file here
    bool symbolsMissing = false;  // symbols asked for, none installed
};

// The family of `name`, in the order FontLibResolveFontKey documents: the
// name itself (the family search), else the rules of StandInFor
// (stand_ins.h). `strict` takes only what names the font itself.
FamilyAnswer ResolveFamily(KsFontMgr& manager, const KsString& name, bool strict);

// First installed substitute family of `name` (type marker kept), or -1;
// `standIn` receives the table's name of it. Answers are cached by name.
int SearchSubstitute(KsFontMgr& manager, const KsString& name, KsString& standIn);

// How the family search's answer `family` matched `name`: one of the four
// rules that found the name itself.
EFontResolutionRule MatchRule(const KsFontMgr& manager, const KsString& name, int family);

// Whether `rule` found the font the name names (itself, or its file), not
// a stand-in.
bool NamesTheFont(EFontResolutionRule rule);

// Adds `name` to the missing-name list unless it is there, empty, or the
// list is full.
void RememberMissing(KsFontMgr& manager, const KsString& name, const FamilyAnswer& answer);

// The exported lookup: ResolveFamily, the missing-name list, then the key by
// index. `record` may be null.
LookupStatus KeyByRequest(KsFontMgr& manager, const KsString& name, unsigned short size, char attributes,
                          KsFontKey& key, bool strict, KsFontResolution* record);

}  // namespace ks::fontmgr

#endif
