// SPDX-License-Identifier: MIT
#include "glyph/ks_vector_font.h"

#include FT_SYNTHESIS_H

#include "glyph/font_factory.h"
#include "glyph/ks_vector_glyph.h"

namespace ks::glyph {

namespace {

// Loads a glyph's outline, applies the software styles to it in the slot and builds the vector
// glyph from the result; a failed load or build yields null with the error in `err`.
constexpr int kOutlineLoadFlags =
    FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH;
// The three flags are 0x2, 0x8 and 0x200.
static_assert(kOutlineLoadFlags == 0x20A);

}  // namespace

std::unique_ptr<FTGlyph> KsVectorFont::MakeGlyph(unsigned glyphIndex) {
    FT_GlyphSlot slot = face.LoadGlyph(glyphIndex, kOutlineLoadFlags);
    if (!slot) {
        err = face.Error();
        return nullptr;
    }
    // Both change the slot in place, so they must run before the glyph is built from it.
    if (softwareBold) FT_GlyphSlot_Embolden(slot);
    if (softwareItalic) FT_GlyphSlot_Oblique(slot);
    auto glyph = std::make_unique<KsVectorGlyph>(slot);
    err = glyph->Error();
    if (err) return nullptr;
    return glyph;
}

KsFont* CreateVectorFont(const KsString& path, unsigned faceIndex, unsigned resolution) {
    return CreateSizedFont<KsVectorFont>(path, int(faceIndex), kVectorFontPoints, resolution);
}

}  // namespace ks::glyph
