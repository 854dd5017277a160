#include "glyph/ft_char_to_glyph_index_map.h"

#include <algorithm>

namespace ks::glyph {

FTCharToGlyphIndexMap::~FTCharToGlyphIndexMap() {
    if (!indices) return;
    for (uint32_t i = 0; i < kBlockSize; ++i) delete[] indices[i];
    delete[] indices;
}

void FTCharToGlyphIndexMap::Insert(uint32_t code, uint32_t value) {
    if (code > kMaxCode) return;
    if (!indices) indices = new uint32_t*[kBlockSize]();
    uint32_t*& block = indices[code / kBlockSize];
    if (!block) {
        block = new uint32_t[kBlockSize];
        std::fill(block, block + kBlockSize, kAbsent);
    }
    block[code % kBlockSize] = value;
}

}  // namespace ks::glyph
