#include "glyph/ft_glyph_table.h"

namespace {

const FTPoint kNoKerning;

}  // namespace

FTGlyphTable::FTGlyphTable(FTFace& face) : face(face), faceHasKerning(face.HasKerning()) {
    glyphs.push_back(nullptr);
    charmap = new FTCharmap(face);
    err = charmap->Error();
}

FTGlyphTable::~FTGlyphTable() {
    for (FTGlyph* glyph : glyphs) delete glyph;
    delete charmap;
}

void FTGlyphTable::Add(FTGlyph* glyph, unsigned code) {
    charmap->InsertIndex(code, unsigned(glyphs.size()));
    glyphs.push_back(glyph);
}

const FTPoint& FTGlyphTable::Kerning(unsigned code, unsigned nextCode) {
    if (!faceHasKerning) return kNoKerning;
    uint32_t pair = (uint32_t(code & 0xFFFF) << 16) | (nextCode & 0xFFFF);
    auto found = kernings.find(pair);
    if (found != kernings.end()) return found->second;
    FTPoint kerning = face.Kerning(FontIndex(code), FontIndex(nextCode));
    return kernings.emplace(pair, kerning).first->second;
}

float FTGlyphTable::Advance(unsigned code, unsigned nextCode) {
    return float(Glyph(code)->Advance().x) + float(Kerning(code, nextCode).x);
}

FTPoint FTGlyphTable::Render(unsigned code, unsigned nextCode, const FTPoint& pen, bool stepMode) {
    const FTPoint& kerning = Kerning(code, nextCode);
    const FTPoint& moved = Glyph(code)->Render(pen, stepMode);
    return FTPoint(kerning.x + moved.x, kerning.y + moved.y, kerning.z + moved.z);
}
