// SPDX-License-Identifier: MIT
// FamilyTable: the family records with their name index, kept in step.
#ifndef KSFONTMGR_REGISTRY_FAMILY_TABLE_H
#define KSFONTMGR_REGISTRY_FAMILY_TABLE_H

#include <cstdint>
#include <vector>

#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "registry/family_name_index.h"
#include "registry/family_record.h"

namespace ks::registry {

// The weight class a style slot stands for: 400, or 700 for the bold slots.
inline uint16_t SlotWeightClass(int slot) { return slot >= 2 ? 700 : 400; }

// Records are only appended, emptied or sorted through the table, so the
// index always answers for the records as they are: it picks up appended
// records on the next query and starts over after anything else. A record
// may be changed in place (slots, styles, sizes, type, character set) but
// keeps the names it was appended with: the index holds them.
class FamilyTable {
public:
    uint32_t Count() const { return records_.Count(); }
    uint32_t Capacity() const { return records_.Capacity(); }
    // Room for `n` records at once, keeping those there are (never fewer).
    void Reserve(uint32_t n) {
        if (n > records_.Capacity()) records_.SetCapacity(n);
    }
    const FamilyRecord& operator[](int i) const { return records_[i]; }
    FamilyRecord& operator[](int i) { return records_[i]; }
    const FamilyRecord* begin() const { return records_.begin(); }
    const FamilyRecord* end() const { return records_.end(); }
    const KsSArray<FamilyRecord>& Records() const { return records_; }

    // Appends a record; returns its index.
    int Add(const FamilyRecord& record) { return records_.Add(record); }
    // Gives `slot` (0 to 3) of `family` face `faceIndex` of the file `path`,
    // of weight class `weightClass`, unless the slot has a file whose weight is as near
    // the slot's (SlotWeightClass) or nearer; a weight of 0 counts as the
    // slot's. So the choice does not depend on the order of the faces, but
    // for a tie, which keeps the first. True when the face took the slot.
    bool FillSlot(int family, int slot, const KsString& path, int faceIndex, uint16_t weightClass);
    void RemoveAll();
    // Orders the records by name ignoring case, equal names in table order.
    void Sort();

    // First family whose Name equals `name` ignoring case, or -1.
    int FindName(const KsString& name) const { return index_.FindName(records_, name); }
    // The names (Name or localized) whose unmarked form equals `base`
    // ignoring case, in table order.
    const std::vector<FamilyNameIndex::Entry>& FindBase(const KsString& base) const {
        return index_.FindBase(records_, base);
    }

private:
    KsSArray<FamilyRecord> records_;
    mutable FamilyNameIndex index_;
};

}  // namespace ks::registry

#endif
