// SPDX-License-Identifier: MIT
#include "registry/family_table.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace ks::registry {

namespace {

// The order (order[new] = old) of `keys` by their units, equal keys in the
// order they come. Most names share long beginnings ("Noto Sans ..."), which
// a comparison sort reads again at every comparison: a three-way radix
// quicksort reads each unit once per partition it takes part in, and keeps
// its pending ranges in a list, so that no key's length can deepen the stack.
std::vector<uint32_t> KeyOrder(const std::vector<std::u16string_view>& keys) {
    struct Item {
        std::u16string_view key;
        uint32_t from;
    };
    // A key's unit at `depth`, or -1 past its end: a key sorts before those
    // it begins.
    const auto unitAt = [](const Item& item, size_t depth) {
        return depth < item.key.size() ? int32_t(item.key[depth]) : -1;
    };
    constexpr size_t kFewItems = 12;
    std::vector<Item> items(keys.size());
    for (uint32_t i = 0; i < items.size(); ++i) items[i] = {keys[i], i};
    struct Range {
        size_t begin, end, depth;  // the keys in [begin, end) agree on their first `depth` units
    };
    std::vector<Range> pending{{0, items.size(), 0}};
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        Item* const first = items.data() + range.begin;
        Item* const last = items.data() + range.end;
        if (range.end - range.begin <= kFewItems) {
            std::sort(first, last, [depth = range.depth](const Item& a, const Item& b) {
                const int order = a.key.substr(depth).compare(b.key.substr(depth));
                return order != 0 ? order < 0 : a.from < b.from;
            });
            continue;
        }
        // The median of three units as the pivot.
        int32_t a = unitAt(first[0], range.depth), b = unitAt(first[(last - first) / 2], range.depth),
                c = unitAt(last[-1], range.depth);
        if (a > b) std::swap(a, b);
        const int32_t pivot = std::max(a, std::min(b, c));
        Item* less = first;
        Item* more = last;
        for (Item* at = first; at < more;) {
            const int32_t unit = unitAt(*at, range.depth);
            if (unit < pivot) {
                std::swap(*at++, *less++);
            } else if (unit > pivot) {
                std::swap(*at, *--more);
            } else {
                ++at;
            }
        }
        const size_t lessAt = size_t(less - items.data()), moreAt = size_t(more - items.data());
        if (lessAt > range.begin) pending.push_back({range.begin, lessAt, range.depth});
        if (range.end > moreAt) pending.push_back({moreAt, range.end, range.depth});
        if (pivot < 0) {
            std::sort(less, more, [](const Item& x, const Item& y) { return x.from < y.from; });
        } else {
            pending.push_back({lessAt, moreAt, range.depth + 1});
        }
    }
    std::vector<uint32_t> order(items.size());
    for (size_t to = 0; to < items.size(); ++to) order[to] = items[to].from;
    return order;
}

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
    // The keys are the index's own upper-cased names, and the index follows.
    const std::vector<uint32_t> order = KeyOrder(index_.SortKeys(records_));
    // Moved in place along the cycles of the order: no second array of
    // records to allocate and fault in.
    std::vector<bool> placed(order.size());
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start] || order[start] == start) continue;
        FamilyRecord first = std::move(records_[start]);
        size_t to = start;
        for (size_t from = order[to]; from != start; to = from, from = order[to]) {
            records_[to] = std::move(records_[from]);
            placed[to] = true;
        }
        records_[to] = std::move(first);
        placed[to] = true;
    }
    index_.Reordered(order);
}

}  // namespace ks::registry
