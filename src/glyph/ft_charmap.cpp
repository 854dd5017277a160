// SPDX-License-Identifier: MIT
#include "glyph/ft_charmap.h"

namespace ks::glyph {

// Answers code lookups from a table first and asks FreeType only for codes not found there.
FTCharmap::FTCharmap(ft::FTFace& face) : ftFace(face.Face()) {
    if (!ftFace) return;
    if (!ftFace->charmap && ftFace->num_charmaps > 0) err = FT_Set_Charmap(ftFace, ftFace->charmaps[0]);
}

unsigned FTCharmap::FontIndex(unsigned code) {
    uint32_t cached = fontIndices.Lookup(code);
    if (cached != FTCharToGlyphIndexMap::kAbsent) return cached;
    unsigned index = ftFace ? FT_Get_Char_Index(ftFace, code) : 0;
    // Index 0 for an unmapped code is stored too, since it differs from kAbsent.
    fontIndices.Insert(code, index);
    return index;
}

}  // namespace ks::glyph
