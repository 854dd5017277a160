// SPDX-License-Identifier: MIT
// FamilyTable: the family records with their name index, kept in step.
#ifndef KSFONTMGR_REGISTRY_FAMILY_TABLE_H
#define KSFONTMGR_REGISTRY_FAMILY_TABLE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "ksfontmgr/failures.h"
#include "ksfontmgr/ks_string.h"
#include "registry/family_name_index.h"
#include "registry/family_record.h"

namespace ks::registry {

// The weight class a style slot stands for: 400, or 700 for the bold slots.
inline uint16_t SlotWeightClass(int slot) { return slot >= 2 ? 700 : 400; }

// Records are only appended, emptied or sorted through the table, so the
// index always answers for the records as they are: it picks up appended
// records on the next query, follows a sort and starts over after anything
// else. A record may be changed in place (slots, styles, sizes, type,
// character set) but keeps the names it was appended with: the index holds
// them. Records move (never copied) when the table grows or is sorted.
class FamilyTable {
public:
    uint32_t Count() const { return uint32_t(records_.size()); }
    uint32_t Capacity() const { return uint32_t(records_.capacity()); }
    // Room for at least `n` records at once, keeping those there are; grows
    // by half at least, so that reserving folder after folder stays linear.
    void Reserve(uint32_t n) {
        if (n > records_.capacity()) records_.reserve(std::max<size_t>(n, records_.capacity() * 3 / 2));
    }
    // An index outside 0 .. Count() - 1 raises KsStrongAssertFailed.
    const FamilyRecord& operator[](int i) const { return records_[Checked(i)]; }
    FamilyRecord& operator[](int i) { return records_[Checked(i)]; }
    const FamilyRecord* begin() const { return records_.data(); }
    const FamilyRecord* end() const { return records_.data() + records_.size(); }

    // Appends a record; returns its index.
    int Add(const FamilyRecord& record) { return Add(FamilyRecord(record)); }
    int Add(FamilyRecord&& record) {
        records_.push_back(std::move(record));
        return int(records_.size() - 1);
    }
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
    // ignoring case, in table order; valid until the next query or change.
    FamilyNameIndex::Entries FindBase(const KsString& base) const { return index_.FindBase(records_, base); }

private:
    size_t Checked(int i) const {
        if (i < 0 || size_t(i) >= records_.size()) throw KsStrongAssertFailed();
        return size_t(i);
    }

    std::vector<FamilyRecord> records_;
    mutable FamilyNameIndex index_;
};

}  // namespace ks::registry

#endif
