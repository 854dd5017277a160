// SPDX-License-Identifier: MIT
// The fallback chain for a name that no family has: the font's file name,
// CAD stroke fonts, metric-compatible substitutes, the system's aliases, the
// host's default font, a family of the font's script, the system's default
// sans; family 0 only when none of them is installed.
#ifndef KSFONTMGR_LOOKUP_STAND_INS_H
#define KSFONTMGR_LOOKUP_STAND_INS_H

#include "ksfontmgr/ks_string.h"
#include "lookup/family_lookup.h"
#include "lookup/font_name_tables.h"
#include "lookup/name_resolution.h"
#include "platform/system_aliases.h"

namespace ks::lookup {

// The answer of the chain for `name`, which the family search did not find
// (rule NotFound on an empty table). Answers are cached by name until the
// family table changes.
FamilyAnswer StandInFor(const LookupTables& tables, const LookupSettings& settings, const KsString& name);

// The first installed family of the system's preferred families for
// `generic` (each also through its metric-compatible substitutes), else of
// well-known free ones; -1 when none is installed. `standIn` receives the
// name that found it.
int GenericFamilyOf(const LookupTables& tables, platform::GenericFamily generic, KsString& standIn);

// Whether family `family`'s first font file has a glyph for every
// character of `sample`.
bool FamilyCovers(const LookupTables& tables, int family, const char16_t* sample);

}  // namespace ks::lookup

#endif
