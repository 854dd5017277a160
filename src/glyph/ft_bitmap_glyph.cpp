#include "glyph/ft_bitmap_glyph.h"

#include <cstring>
#include <new>

#include "glyph/callback_tables.h"
#include "glyph/gl_enums.h"

namespace ks::glyph {

FTBitmapGlyph::FTBitmapGlyph(FT_GlyphSlot slot) : FTGlyph(slot) {
    // FreeType renders an empty outline (a space) as a blank 1 x 1 image;
    // such a glyph has no image at all.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0) return;
    err = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
    if (err || slot->format != FT_GLYPH_FORMAT_BITMAP) return;

    const FT_Bitmap& bitmap = slot->bitmap;
    destWidth = bitmap.width;
    destHeight = bitmap.rows;
    destPitch = bitmap.pitch;
    if (destWidth && destHeight && destPitch > 0) {
        size_t rowBytes = size_t(destPitch);
        // An image too large for the heap (an absurd pixel size) is left
        // out like one FreeType could not render.
        data.reset(new (std::nothrow) uint8_t[rowBytes * destHeight]);
        for (unsigned row = 0; data && row < destHeight; ++row)
            std::memcpy(data.get() + (destHeight - 1 - row) * rowBytes, bitmap.buffer + row * rowBytes,
                        rowBytes);
    }
    pos = FTPoint(slot->bitmap_left, double(destHeight) - slot->bitmap_top, 0);
}

FTBitmapGlyph::~FTBitmapGlyph() = default;

const FTPoint& FTBitmapGlyph::Render(const FTPoint& pen, bool /*stepMode*/) {
    g_gl.Bitmap(0, 0, 0, 0, float(pen.x + pos.x), float(pen.y - pos.y), nullptr);
    if (data) {
        g_gl.PixelStorei(gl::UNPACK_ROW_LENGTH, destPitch * 8);
        g_gl.Bitmap(KsGLsizei(destWidth), KsGLsizei(destHeight), 0, 0, 0, 0, data.get());
    }
    g_gl.Bitmap(0, 0, 0, 0, float(-pos.x), float(pos.y), nullptr);
    return advance;
}

}  // namespace ks::glyph
