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
    KsString standIn;  // the substitute or default font name that answered
};

// The family of `name`: the name itself (the family search), else its
// metric-compatible substitute, else the default font name, else family 0.
// `strict` stops after the name itself.
FamilyAnswer ResolveFamily(const LookupTables& tables, const KsString& defaultFontName, const KsString& name,
                           bool strict);

// First installed substitute family of `name` (type marker kept), or -1;
// `standIn` receives the table's name of it. Answers are cached by name.
int SearchSubstitute(const LookupTables& tables, const KsString& name, KsString& standIn);

// How the family search's answer `family` matched `name`: one of the four
// rules that found the name itself.
EFontResolutionRule MatchRule(const registry::FamilyTable& families, const KsString& name, int family);

// Adds `name` to `missing` unless it is there, empty, found itself, or the
// list is full.
void RememberMissing(KsMissingNames& missing, const registry::FamilyTable& families, const KsString& name,
                     const FamilyAnswer& answer);

// Key of `name` at `size` points by ResolveFamily without `strict`: the
// name, else a metric-compatible substitute, the default font name and then
// the first family. LookupStatus::kNotFound only on an empty table.
LookupStatus KeyByName(const LookupTables& tables, const KsString& defaultFontName, const KsString& name,
                       unsigned short size, char attributes, KsFontKey& key);

// The exported lookup: ResolveFamily, the missing-name list, then the key by
// index. `record` may be null.
LookupStatus KeyByRequest(const LookupTables& tables, const KsString& defaultFontName,
                          KsMissingNames& missing, const KsString& name, unsigned short size, char attributes,
                          KsFontKey& key, bool strict, KsFontResolution* record);

}  // namespace ks::lookup

#endif
