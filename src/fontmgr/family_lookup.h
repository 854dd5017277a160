// The manager's lookups: a family by name, and keys by name or by index.
#ifndef KSFONTMGR_FONTMGR_FAMILY_LOOKUP_H
#define KSFONTMGR_FONTMGR_FAMILY_LOOKUP_H

#include "ksfontmgr/font_key.h"
#include "ksfontmgr/ks_string.h"

namespace ks::fontmgr {

class KsFontMgr;

// Result of a key lookup.
enum class LookupStatus : int32_t {
    kFound = 0,
    kNotFound = 2,  // the key is left alone
};

// Index of the family that `name` (with or without its type marker, in any
// of the family's languages) names, or -1. Answers are cached by name.
int SearchFamily(KsFontMgr& manager, const KsString& name);

// Key of `name` at `size` points; falls back to the default font name and
// then to the first family. LookupStatus::kNotFound only on an empty table.
LookupStatus KeyByName(KsFontMgr& manager, const KsString& name, unsigned short size, char attributes,
                       KsFontKey& key);

// Key of family `family`: the style slot comes from the bold and italic bits
// of `attributes`; missing styles and sizes are created. LookupStatus::kNotFound for -1 or
// an index past the table (the key is then left alone).
LookupStatus KeyByIndex(KsFontMgr& manager, int family, unsigned short size, char attributes, KsFontKey& key);

// Resolves the manager's symbol key: the symbol font name at 10 points,
// regular, with the fallbacks of KeyByName; unchanged on an empty table.
void ResolveSymbolKey(KsFontMgr& manager);

// The request byte of the exported lookups.
char RequestAttributes(bool bold, bool italic, bool underline, bool strikeOut);

}  // namespace ks::fontmgr

#endif
