#include "registry/family_table.h"

#include <algorithm>
#include <string>
#include <utility>

namespace ks::registry {

void FamilyTable::FillSlot(int family, int slot, const KsString& path) {
    KsString& slotPath = records_[family].FilePaths[slot];
    if (slotPath.IsEmpty()) slotPath = path;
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
