// SPDX-License-Identifier: MIT
// FamilyNameIndex: hash index over the family table by upper-cased name,
// so that registration and the family search do not walk every record.
#ifndef KSFONTMGR_REGISTRY_FAMILY_NAME_INDEX_H
#define KSFONTMGR_REGISTRY_FAMILY_NAME_INDEX_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "registry/family_record.h"

namespace ks::registry {

// Answers exactly what a walk over the records in order would answer. It is
// FamilyTable's own: records appended are picked up on the next query, and
// the table calls Invalidate() after any other change (sorting, emptying),
// so the index never has to guess whether the records are still the ones
// it read.
class FamilyNameIndex {
public:
    // One name of a family (its Name or a localized name) without its type
    // marker, in table order.
    struct Entry {
        int family;
        int type;
    };

    // First family whose Name equals `name` ignoring case, or -1.
    int FindName(const KsSArray<FamilyRecord>& families, const KsString& name);
    // The names whose unmarked form equals `base` ignoring case, in the order
    // a walk over families and their localized names meets them.
    const std::vector<Entry>& FindBase(const KsSArray<FamilyRecord>& families, const KsString& base);
    void Invalidate();

    static std::u16string UpperKey(const char16_t* text);

private:
    static std::u16string NameKey(const KsString& name);
    void CatchUp(const KsSArray<FamilyRecord>& families);
    void AddBase(const KsString& name, int family);

    std::unordered_map<std::u16string, int> byName_;
    std::unordered_map<std::u16string, std::vector<Entry>> byBase_;
    uint32_t indexed_ = 0;
};

}  // namespace ks::registry

#endif
