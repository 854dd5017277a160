// SPDX-License-Identifier: MIT
#include "glyph/ft_kerning_cache.h"

namespace ks::glyph {

namespace {

// Fills the pair table by linear probing and grows it before an insert, so that a probe can count
// on meeting an empty slot.
constexpr int kFirstBits = 8;

}  // namespace

void FTKerningCache::Store(unsigned code, unsigned nextCode, const ft::FTPoint& kerning) {
    // With 256 slots, 128 pairs fit; storing the 129th doubles the table.
    if (2 * (count + 1) > (uint32_t(1) << bits)) Grow();
    Insert(Slot{Key(code, nextCode), float(kerning.x), float(kerning.y), true});
    ++count;
}

void FTKerningCache::Insert(const Slot& entry) {
    uint32_t i = SlotOf(entry.key, bits);
    while (slots[i].filled) i = (i + 1) & Mask();
    slots[i] = entry;
}

void FTKerningCache::Grow() {
    std::unique_ptr<Slot[]> old = std::move(slots);
    uint32_t oldSize = old ? uint32_t(1) << bits : 0;
    // Set before the inserts, which hash and mask by it.
    bits = old ? bits + 1 : kFirstBits;
    slots.reset(new Slot[size_t(1) << bits]);
    for (uint32_t i = 0; i < oldSize; ++i)
        if (old[i].filled) Insert(old[i]);
}

}  // namespace ks::glyph
