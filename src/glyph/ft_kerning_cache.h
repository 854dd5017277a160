// SPDX-License-Identifier: MIT
// FTKerningCache: the kerning of every code pair already asked of the face,
// in an open-addressing table that is at most half full.
#ifndef KSFONTMGR_GLYPH_FT_KERNING_CACHE_H
#define KSFONTMGR_GLYPH_FT_KERNING_CACHE_H

#include <cstdint>
#include <memory>

#include "freetype/ft_face.h"

namespace ks::glyph {

class FTKerningCache {
public:
    // True, with the pair's kerning in `kerning`, when the pair is cached.
    bool Find(unsigned code, unsigned nextCode, ft::FTPoint& kerning) const {
        if (count == 0) return false;
        uint32_t key = Key(code, nextCode);
        for (uint32_t i = SlotOf(key, bits);; i = (i + 1) & Mask()) {
            const Slot& slot = slots[i];
            if (!slot.filled) return false;
            if (slot.key == key) {
                kerning = ft::FTPoint(slot.x, slot.y, 0);
                return true;
            }
        }
    }
    // The face's kerning is single precision in x and y and 0 in z.
    void Store(unsigned code, unsigned nextCode, const ft::FTPoint& kerning);

    uint32_t Count() const { return count; }

private:
    struct Slot {
        uint32_t key = 0;
        float x = 0;
        float y = 0;
        bool filled = false;
    };

    static uint32_t Key(unsigned code, unsigned nextCode) {
        return (uint32_t(code & 0xFFFF) << 16) | (nextCode & 0xFFFF);
    }
    static uint32_t SlotOf(uint32_t key, int bits) { return (key * 2654435761u) >> (32 - bits); }
    uint32_t Mask() const { return (uint32_t(1) << bits) - 1; }
    void Insert(const Slot& entry);
    void Grow();

    // Made with the first pair: faces without kerning never need it.
    std::unique_ptr<Slot[]> slots;
    int bits = 0;
    uint32_t count = 0;
};

}  // namespace ks::glyph

#endif
