// SPDX-License-Identifier: MIT
#include "glyph/ft_bitmap_font.h"

#include "glyph/callback_tables.h"
#include "glyph/font_factory.h"
#include "glyph/ft_bitmap_glyph.h"
#include "glyph/gl_enums.h"

namespace ks::glyph {

FTBitmapFont::FTBitmapFont(const char* path, int faceIndex) : FTFont(path, faceIndex) {}

std::unique_ptr<FTGlyph> FTBitmapFont::MakeGlyph(unsigned glyphIndex) {
    FT_GlyphSlot slot = face.LoadGlyph(glyphIndex, FT_LOAD_DEFAULT);
    if (!slot) {
        err = face.Error();
        return nullptr;
    }
    // No image is made yet: the glyph refers to this font's face and loads the index again when
    // first drawn, so it must not outlive the font.
    return std::make_unique<FTBitmapGlyph>(slot, face, glyphIndex);
}

void FTBitmapFont::Render(const char16_t* text, bool stepMode) {
    if (!GLTableInstalled()) return;
    // Pixel-store state is client state, which PushAttrib does not save; this also restores the
    // row length each glyph sets.
    g_gl.PushClientAttrib(gl::CLIENT_PIXEL_STORE_BIT);
    g_gl.PushAttrib(gl::ENABLE_BIT);
    g_gl.PixelStorei(gl::UNPACK_LSB_FIRST, 0);
    // Image rows follow each other unpadded: with an alignment of 4, GL would step 4 bytes over a
    // 2-byte row.
    g_gl.PixelStorei(gl::UNPACK_ALIGNMENT, 1);
    g_gl.Disable(gl::BLEND);
    FTFont::Render(text, stepMode);
    g_gl.PopAttrib();
    g_gl.PopClientAttrib();
}

KsFont* CreateBitmapFont(const KsString& path, unsigned pixelSize, unsigned resolution, unsigned faceIndex) {
    return CreateSizedFont<FTBitmapFont>(path, int(faceIndex), pixelSize, resolution);
}

}  // namespace ks::glyph
