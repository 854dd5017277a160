// The fallback chain for a name that no family has: the font's file name,
// CAD stroke fonts, metric-compatible substitutes, the system's aliases, the
// host's default font, a family of the font's script, the system's default
// sans; family 0 only when none of them is installed.
#ifndef KSFONTMGR_FONTMGR_STAND_INS_H
#define KSFONTMGR_FONTMGR_STAND_INS_H

#include "fontmgr/font_name_tables.h"
#include "fontmgr/name_resolution.h"
#include "ksfontmgr/ks_string.h"
#include "platform/system_aliases.h"

namespace ks::fontmgr {

class KsFontMgr;

// The answer of the chain for `name`, which the family search did not find
// (rule NotFound on an empty table). Answers are cached by name until the
// family table changes.
FamilyAnswer StandInFor(KsFontMgr& manager, const KsString& name);

// The first installed family of the system's preferred families for
// `generic` (each also through its metric-compatible substitutes), else of
// well-known free ones; -1 when none is installed. `standIn` receives the
// name that found it.
int GenericFamilyOf(KsFontMgr& manager, platform::GenericFamily generic, KsString& standIn);

// Whether family `family`'s first font file has a glyph for every
// character of `sample`.
bool FamilyCovers(KsFontMgr& manager, int family, const char16_t* sample);

}  // namespace ks::fontmgr

#endif
