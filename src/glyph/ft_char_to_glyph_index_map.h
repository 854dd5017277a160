// SPDX-License-Identifier: MIT
// FTCharToGlyphIndexMap: a two-level table from 16-bit character codes to
// 32-bit values, with blocks of 256 made on first insertion.
#ifndef KSFONTMGR_GLYPH_FT_CHAR_TO_GLYPH_INDEX_MAP_H
#define KSFONTMGR_GLYPH_FT_CHAR_TO_GLYPH_INDEX_MAP_H

#include <cstdint>
#include <memory>

namespace ks::glyph {

class FTCharToGlyphIndexMap {
public:
    static constexpr uint32_t kAbsent = 0xFFFFFFFFu;

    FTCharToGlyphIndexMap() = default;
    ~FTCharToGlyphIndexMap() = default;
    FTCharToGlyphIndexMap(const FTCharToGlyphIndexMap&) = delete;
    FTCharToGlyphIndexMap& operator=(const FTCharToGlyphIndexMap&) = delete;

    // The stored value, or kAbsent.
    uint32_t Lookup(uint32_t code) const {
        if (!indices || code > kMaxCode) return kAbsent;
        const uint32_t* block = indices[code / kBlockSize].get();
        return block ? block[code % kBlockSize] : kAbsent;
    }
    // The stored value, or 0 when there is none.
    uint32_t Find(uint32_t code) const {
        uint32_t value = Lookup(code);
        return value == kAbsent ? 0 : value;
    }
    // Codes above 0xFFFF lie outside the table and are not stored.
    void Insert(uint32_t code, uint32_t value);

private:
    static constexpr uint32_t kBlockSize = 256;
    static constexpr uint32_t kMaxCode = 0xFFFF;

    // Blocks by code / kBlockSize; a block is made on its first insertion.
    std::unique_ptr<std::unique_ptr<uint32_t[]>[]> indices;
};

}  // namespace ks::glyph

#endif
