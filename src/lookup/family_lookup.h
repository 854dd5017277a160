// SPDX-License-Identifier: MIT
// The lookups below name resolution: a family by name, and a key by family
// index.
#ifndef KSFONTMGR_LOOKUP_FAMILY_LOOKUP_H
#define KSFONTMGR_LOOKUP_FAMILY_LOOKUP_H

#include "ksfontmgr/font_key.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "lookup/name_cache.h"
#include "platform/system_aliases.h"
#include "registry/family_record.h"
#include "registry/family_table.h"

namespace ks::lookup {

// What a lookup reads and extends, lent by the manager for one call: the
// family table (with its name index), the answers cached for it, and the
// system's font configuration.
struct LookupTables {
    registry::FamilyTable& families;
    KsNameCache& names;
    platform::SystemAliases& aliases;
};

// The host's settings that a name resolution reads.
struct LookupSettings {
    const KsString& defaultFontName;
    const KsString& symbolFontName;
    int32_t languageId;  // the manager's Windows language id, -1 when unset
};

// Result of a key lookup.
enum class LookupStatus : int32_t {
    kFound = 0,
    kNotFound = 2,  // the key is left alone
};

// Index of the family that `name` (with or without its type marker, in any
// of the family's languages) names, or -1. Answers are cached by name.
int SearchFamily(const LookupTables& tables, const KsString& name);

// Key of family `family`: the style slot comes from the bold and italic bits
// of `attributes`; missing styles and sizes are created. LookupStatus::kNotFound for -1 or
// an index past the table (the key is then left alone).
LookupStatus KeyByIndex(registry::FamilyTable& families, int family, unsigned short size, char attributes,
                        KsFontKey& key);

// The request byte of the exported lookups.
char RequestAttributes(bool bold, bool italic, bool underline, bool strikeOut);

}  // namespace ks::lookup

#endif
