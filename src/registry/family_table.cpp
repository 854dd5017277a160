// SPDX-License-Identifier: MIT
#include "registry/family_table.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace ks::registry {

namespace {

// How far a face of weight class `weightClass` is from the slot's weight.
int WeightDistance(int slot, uint16_t weightClass) {
    return weightClass == 0 ? 0 : std::abs(int(weightClass) - int(SlotWeightClass(slot)));
}

}  // namespace

const KsString& NoText() {
    // Never destroyed, so that it outlives every record sharing its text.
    static const KsString* const kNoText = new KsString();
    return *kNoText;
}

bool FamilyTable::FillSlot(int family, int slot, const KsString& path, int faceIndex, uint16_t weightClass) {
    FamilyRecord& record = (*this)[family];
    if (!record.FilePaths[slot].IsEmpty() &&
        WeightDistance(slot, record.SlotWeights[slot]) <= WeightDistance(slot, weightClass))
        return false;
    record.FilePaths[slot] = path;
    record.SlotFaces[slot] = faceIndex;
    record.SlotWeights[slot] = weightClass;
    record.SlotCoverage[slot] = {};  // the caller's to give
    return true;
}

void FamilyTable::RemoveAll() {
    std::vector<FamilyRecord>().swap(records_);
    index_.Invalidate();
}

void FamilyTable::Sort() {
    // The keys are the index's own upper-cased names; the records are moved
    // once, into their places, and the index follows.
    const std::vector<std::u16string_view> keys = index_.SortKeys(records_);
    std::vector<uint32_t> order(records_.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
    std::vector<FamilyRecord> sorted;
    sorted.reserve(records_.size());
    for (const uint32_t from : order) sorted.push_back(std::move(records_[from]));
    records_.swap(sorted);
    index_.Reordered(order);
}

}  // namespace ks::registry
