// SPDX-License-Identifier: MIT
#include "registry/family_table.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

namespace ks::registry {

namespace {

// How far a face of weight class `weightClass` is from the slot's weight.
int WeightDistance(int slot, uint16_t weightClass) {
    return weightClass == 0 ? 0 : std::abs(int(weightClass) - int(SlotWeightClass(slot)));
}

}  // namespace

bool FamilyTable::FillSlot(int family, int slot, const KsString& path, int faceIndex, uint16_t weightClass) {
    FamilyRecord& record = records_[family];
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
    records_.RemoveAll();
    index_.Invalidate();
}

void FamilyTable::Sort() {
    // Names are upper-cased once; the index is built again on the next query.
    std::vector<std::pair<std::u16string, int>> order;
    order.reserve(records_.Count());
    for (uint32_t i = 0; i < records_.Count(); ++i)
        order.emplace_back(FamilyNameIndex::UpperKey(records_[int(i)].Name.Data()), int(i));
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a < b; });

    KsSArray<FamilyRecord> sorted;
    sorted.SetCapacity(records_.Count());
    for (const auto& entry : order) sorted.Add(records_[entry.second]);
    records_ = sorted;
    index_.Invalidate();
}

}  // namespace ks::registry
