#include "glyph/ft_bitmap_font.h"

#include "glyph/callback_tables.h"
#include "glyph/font_factory.h"
#include "glyph/ft_bitmap_glyph.h"

namespace ks::glyph {

namespace {

constexpr KsGLbitfield kClientPixelStoreBit = 0x1;
constexpr KsGLbitfield kEnableBit = 0x2000;
constexpr KsGLenum kUnpackLsbFirst = 0x0CF1;
constexpr KsGLenum kUnpackAlignment = 0x0CF5;
constexpr KsGLenum kBlend = 0x0BE2;

}  // namespace

FTBitmapFont::FTBitmapFont(const char* path, int /*faceIndex*/) : FTFont(path, 0) {}

std::unique_ptr<FTGlyph> FTBitmapFont::MakeGlyph(unsigned glyphIndex) {
    FT_GlyphSlot slot = face.LoadGlyph(glyphIndex, FT_LOAD_DEFAULT);
    if (!slot) {
        err = face.Error();
        return nullptr;
    }
    return std::make_unique<FTBitmapGlyph>(slot);
}

void FTBitmapFont::Render(const char16_t* text, bool stepMode) {
    if (!GLTableInstalled()) return;
    g_gl.PushClientAttrib(kClientPixelStoreBit);
    g_gl.PushAttrib(kEnableBit);
    g_gl.PixelStorei(kUnpackLsbFirst, 0);
    g_gl.PixelStorei(kUnpackAlignment, 1);
    g_gl.Disable(kBlend);
    FTFont::Render(text, stepMode);
    g_gl.PopAttrib();
    g_gl.PopClientAttrib();
}

KsFont* CreateBitmapFont(const KsString& path, unsigned pixelSize, unsigned resolution) {
    return CreateSizedFont<FTBitmapFont>(path, 0, pixelSize, resolution);
}

}  // namespace ks::glyph
