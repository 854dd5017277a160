// SPDX-License-Identifier: MIT
#include "lookup/family_lookup.h"

#include "naming/font_naming.h"
#include "registry/font_registration.h"

namespace ks::lookup {

using registry::FamilyNameIndex;
using registry::FamilyRecord;
using registry::SizeEntry;
using registry::StyleEntry;

namespace {

constexpr unsigned short kDefaultPointSize = 10;

// Compares the slot number kept in each style but returns its position in Styles. The two can
// differ, because AddStyle adds styles in the order they are asked for.
int FindStyle(const FamilyRecord& family, uint32_t slot) {
    for (uint32_t i = 0; i < family.Styles.Count(); ++i) {
        if (family.Styles[int(i)].Slot == slot) return int(i);
    }
    return -1;
}

int FindSize(const StyleEntry& style, unsigned short pointSize) {
    for (uint32_t i = 0; i < style.Sizes.Count(); ++i) {
        const SizeEntry& entry = style.Sizes[int(i)];
        // An entry with a LengthOf text is passed over even at the right size, so a plain request
        // gets an entry of its own.
        if (entry.PointSize == pointSize && entry.LengthOf.IsEmpty()) return int(i);
    }
    return -1;
}

int AddSize(StyleEntry& style, unsigned short pointSize) {
    SizeEntry entry;
    entry.PointSize = pointSize;
    return style.Sizes.Add(entry);
}

int AddStyle(FamilyRecord& family, uint32_t slot, unsigned short pointSize) {
    StyleEntry style;
    style.Slot = slot;
    // Only a nonzero slot without a font file is marked; slot 0 is not, even when its path is
    // empty.
    style.Software = slot != 0 && family.FilePaths[slot].IsEmpty();
    AddSize(style, pointSize);
    return family.Styles.Add(style);
}

}  // namespace

char RequestAttributes(bool bold, bool italic, bool underline, bool strikeOut) {
    return char((bold ? KS_FONT_ATTR_BOLD : 0) | (italic ? KS_FONT_ATTR_ITALIC : 0) |
                (underline ? KS_FONT_ATTR_UNDERLINE : 0) | (strikeOut ? KS_FONT_ATTR_STRIKEOUT : 0));
}

int SearchFamily(const LookupTables& tables, const KsString& name) {
    if (name.IsEmpty() || name.CompareNoCase(naming::kUnknownName) == 0) return -1;
    if (const int32_t* cached = tables.names.Family(name)) return *cached;

    KsString base = name;
    const int type = naming::TypeFromName(base);
    // Equal type wins at once; otherwise the last name of another type does.
    int result = -1;
    for (const FamilyNameIndex::Entry& entry : tables.families.FindBase(base)) {
        result = entry.family;
        if (entry.type == type || type == KS_FONT_TYPE_NONE) break;
    }
    // A miss is handed to the cache as well: with no entry under the base name, result is still -1
    // here.
    tables.names.RememberFamily(name, result);
    return result;
}

LookupStatus KeyByIndex(registry::FamilyTable& families, int family, unsigned short size, char attributes,
                        KsFontKey& key) {
    // -1 and indices past the end are ordinary misses; a value below -1 is a caller's error and
    // throws before the table is touched.
    if (family == -1 || family >= int(families.Count())) return LookupStatus::kNotFound;
    if (family < -1) throw KsStrongAssertFailed();
    if (size == 0) size = kDefaultPointSize;

    FamilyRecord& record = families[family];
    const uint32_t slot =
        uint32_t(ks::registry::StyleSlot(attributes & KS_FONT_ATTR_BOLD, attributes & KS_FONT_ATTR_ITALIC));
    int style = FindStyle(record, slot);
    int sizeIndex = -1;
    if (style == -1) {
        style = AddStyle(record, slot, size);
        // AddStyle puts exactly one size into the new style, so its index is 0.
        sizeIndex = 0;
    } else {
        StyleEntry& entry = record.Styles[style];
        sizeIndex = FindSize(entry, size);
        if (sizeIndex == -1) sizeIndex = AddSize(entry, size);
    }

    // The key is built in a local and assigned last, so an exception while a style or size is
    // added leaves the caller's key as it was.
    KsFontKey found(family, style, sizeIndex);
    found.SetStrikeOut(attributes & KS_FONT_ATTR_STRIKEOUT);
    found.SetUnderlined(attributes & KS_FONT_ATTR_UNDERLINE);
    found.SetOverlined(attributes & KS_FONT_ATTR_OVERLINE);
    key = found;
    return LookupStatus::kFound;
}

}  // namespace ks::lookup
