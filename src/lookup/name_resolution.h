// SPDX-License-Identifier: MIT
// Which family answers a requested name, by which rule, and the names that
// were asked for and not found.
#ifndef KSFONTMGR_LOOKUP_NAME_RESOLUTION_H
#define KSFONTMGR_LOOKUP_NAME_RESOLUTION_H

#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/ks_string.h"
#include "lookup/family_lookup.h"
#include "lookup/name_cache.h"

namespace ks::lookup {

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
FamilyAnswer ResolveFamily(const LookupTables& tables, const LookupSettings& settings, const KsString& name,
                           bool strict);

// Whether `rule` found the font the name names (itself, or its file), not
// a stand-in.
bool NamesTheFont(EFontResolutionRule rule);

// First installed substitute family of `name` (type marker kept), or -1;
// `standIn` receives the table's name of it. Answers are cached by name.
int SearchSubstitute(const LookupTables& tables, const KsString& name, KsString& standIn);

// How the family search's answer `family` matched `name`: one of the four
// rules that found the name itself.
EFontResolutionRule MatchRule(const registry::FamilyTable& families, const KsString& name, int family);

// Adds `name` to `missing` unless it is there, empty, names the font
// itself (NamesTheFont), or the list is full.
void RememberMissing(KsMissingNames& missing, const registry::FamilyTable& families, const KsString& name,
                     const FamilyAnswer& answer);

// Key of `name` at `size` points by the key lookup's own fallbacks: the
// name, its metric-compatible substitute, the default font name, the first
// family. The symbol key is resolved so, as FontLibGetSymbolFontKey
// documents; the stand-in chain (which may parse the system's font
// configuration) is for the exported lookups only. LookupStatus::kNotFound
// only on an empty table.
LookupStatus KeyByName(const LookupTables& tables, const LookupSettings& settings, const KsString& name,
                       unsigned short size, char attributes, KsFontKey& key);

// The exported lookup: ResolveFamily, the missing-name list, then the key by
// index. `record` may be null.
LookupStatus KeyByRequest(const LookupTables& tables, const LookupSettings& settings, KsMissingNames& missing,
                          const KsString& name, unsigned short size, char attributes, KsFontKey& key,
                          bool strict, KsFontResolution* record);

}  // namespace ks::lookup

#endif
