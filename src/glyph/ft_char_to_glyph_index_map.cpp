// SPDX-License-Identifier: MIT
#include "glyph/ft_char_to_glyph_index_map.h"

#include <algorithm>

namespace ks::glyph {

// Files a value under a code in two steps: 0x0141 goes to block 1, entry 65.
void FTCharToGlyphIndexMap::Insert(uint32_t code, uint32_t value) {
    if (code > kMaxCode) return;
    if (!indices) indices = std::make_unique<std::unique_ptr<uint32_t[]>[]>(kBlockSize);
    std::unique_ptr<uint32_t[]>& block = indices[code / kBlockSize];
    if (!block) {
        block.reset(new uint32_t[kBlockSize]);
        // New entries start uninitialized; without the fill, Lookup would return garbage for codes
        // never inserted.
        std::fill(block.get(), block.get() + kBlockSize, kAbsent);
    }
    block[code % kBlockSize] = value;
}

}  // namespace ks::glyph
