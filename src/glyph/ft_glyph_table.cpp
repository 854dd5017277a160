#include "glyph/ft_glyph_table.h"

namespace ks::glyph {

using registry::FTFace;

FTGlyphTable::FTGlyphTable(FTFace& face) : face(face), charmap(face), faceHasKerning(face.HasKerning()) {
    glyphs.push_back(nullptr);
}

void FTGlyphTable::Add(std::unique_ptr<FTGlyph> glyph, unsigned code) {
    charmap.InsertIndex(code, unsigned(glyphs.size()));
    glyphs.push_back(std::move(glyph));
}

FTPoint FTGlyphTable::KerningFromFace(unsigned code, unsigned nextCode) {
    FTPoint kerning = face.Kerning(FontIndex(code), FontIndex(nextCode));
    kernings.Store(code, nextCode, kerning);
    return kerning;
}

FTPoint FTGlyphTable::Render(unsigned code, unsigned nextCode, const FTPoint& pen, bool stepMode) {
    FTPoint kerning = Kerning(code, nextCode);
    const FTPoint& moved = Glyph(code)->Render(pen, stepMode);
    return FTPoint(kerning.x + moved.x, kerning.y + moved.y, kerning.z + moved.z);
}

}  // namespace ks::glyph
