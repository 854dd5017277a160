// SPDX-License-Identifier: MIT
// FTGlyphTable: the glyphs of one font at one size, by character code, and
// the kerning between codes.
#ifndef KSFONTMGR_GLYPH_FT_GLYPH_TABLE_H
#define KSFONTMGR_GLYPH_FT_GLYPH_TABLE_H

#include <cstdint>
#include <memory>

#include "freetype/ft_face.h"
#include "glyph/ft_bounds.h"
#include "glyph/ft_charmap.h"
#include "glyph/ft_glyph.h"
#include "glyph/ft_kerning_cache.h"
#include "glyph/ft_vector.h"

namespace ks::glyph {

class FTGlyphTable {
public:
    explicit FTGlyphTable(ft::FTFace& face);
    ~FTGlyphTable() = default;
    FTGlyphTable(const FTGlyphTable&) = delete;
    FTGlyphTable& operator=(const FTGlyphTable&) = delete;

    unsigned FontIndex(unsigned code) { return charmap.FontIndex(code); }
    // The code's cached glyph, or null.
    FTGlyph* Glyph(unsigned code) const { return glyphs[charmap.SlotIndex(code)].get(); }
    // Files `glyph` under `code`.
    void Add(std::unique_ptr<FTGlyph> glyph, unsigned code);
    // The code's glyph must be cached.
    const FTBounds& GlyphBounds(unsigned code) const { return Glyph(code)->BBox(); }
    // The cached glyph's advance plus the kerning towards `nextCode`.
    float Advance(unsigned code, unsigned nextCode) { return AdvanceOf(*Glyph(code), code, nextCode); }
    // The same for the code's glyph at hand.
    float AdvanceOf(const FTGlyph& glyph, unsigned code, unsigned nextCode) {
        return float(glyph.Advance().x) + float(Kerning(code, nextCode).x);
    }
    // Kerning of the two codes' glyphs; neither the glyph of a code nor the
    // kerning of a pair change for a face, so each pair is asked once.
    ft::FTPoint Kerning(unsigned code, unsigned nextCode) {
        ft::FTPoint kerning;
        if (!faceHasKerning || kernings.Find(code, nextCode, kerning)) return kerning;
        return KerningFromFace(code, nextCode);
    }
    // Renders the cached glyph; the result adds the kerning towards `nextCode`.
    ft::FTPoint Render(unsigned code, unsigned nextCode, const ft::FTPoint& pen, bool stepMode);

    // Number of slots, the null slot 0 included.
    uint64_t SlotCount() const { return glyphs.size(); }

private:
    ft::FTPoint KerningFromFace(unsigned code, unsigned nextCode);

    ft::FTFace& face;
    FTCharmap charmap;
    // Slot 0 holds no glyph.
    FTVector<std::unique_ptr<FTGlyph>> glyphs;
    FTKerningCache kernings;
    bool faceHasKerning;
};

}  // namespace ks::glyph

#endif
