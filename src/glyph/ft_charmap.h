// SPDX-License-Identifier: MIT
// FTCharmap: character codes to the face's glyph indices through its active
// charmap, and to the glyph table's slots.
#ifndef KSFONTMGR_GLYPH_FT_CHARMAP_H
#define KSFONTMGR_GLYPH_FT_CHARMAP_H

#include "freetype/ft_face.h"
#include "glyph/ft_char_to_glyph_index_map.h"

namespace ks::glyph {

class FTCharmap {
public:
    // Makes the face's first charmap active when it has none.
    explicit FTCharmap(ft::FTFace& face);
    ~FTCharmap() = default;
    FTCharmap(const FTCharmap&) = delete;
    FTCharmap& operator=(const FTCharmap&) = delete;

    // The face's glyph index of a code; a code's index never changes for a
    // face, so FreeType is asked once per code.
    unsigned FontIndex(unsigned code);
    // Slot of the code's cached glyph in the glyph table, 0 when none.
    unsigned SlotIndex(unsigned code) const { return slots.Find(code); }
    void InsertIndex(unsigned code, unsigned slot) { slots.Insert(code, slot); }
    FT_Error Error() const { return err; }

private:
    FT_Face ftFace;
    FTCharToGlyphIndexMap slots;
    FTCharToGlyphIndexMap fontIndices;
    FT_Error err = 0;
};

}  // namespace ks::glyph

#endif
