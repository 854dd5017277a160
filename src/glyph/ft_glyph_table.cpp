// SPDX-License-Identifier: MIT
#include "glyph/ft_glyph_table.h"

namespace ks::glyph {

// Owns the glyphs made for one face and finds them by code through slot numbers, with kerning
// cached per pair.
FTGlyphTable::FTGlyphTable(ft::FTFace& face) : face(face), charmap(face), faceHasKerning(face.HasKerning()) {
    glyphs.push_back(nullptr);
}

void FTGlyphTable::Add(std::unique_ptr<FTGlyph> glyph, unsigned code) {
    // The size before the push is the new glyph's slot; the first one gets 1.
    charmap.InsertIndex(code, unsigned(glyphs.size()));
    glyphs.push_back(std::move(glyph));
}

ft::FTPoint FTGlyphTable::KerningFromFace(unsigned code, unsigned nextCode) {
    ft::FTPoint kerning = face.Kerning(FontIndex(code), FontIndex(nextCode));
    // Zero kerning is stored as well, sparing a repeated query.
    kernings.Store(code, nextCode, kerning);
    return kerning;
}

ft::FTPoint FTGlyphTable::Render(unsigned code, unsigned nextCode, const ft::FTPoint& pen, bool stepMode) {
    ft::FTPoint kerning = Kerning(code, nextCode);
    // The glyph must already be cached, as the pointer is not checked.
    const ft::FTPoint& moved = Glyph(code)->Render(pen, stepMode);
    return ft::FTPoint(kerning.x + moved.x, kerning.y + moved.y, kerning.z + moved.z);
}

}  // namespace ks::glyph
