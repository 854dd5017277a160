// SPDX-License-Identifier: MIT
#include "glyph/ft_bitmap_glyph.h"

#include <cstring>
#include <new>

#include FT_OUTLINE_H

#include "freetype/ft_units.h"
#include "glyph/callback_tables.h"
#include "glyph/gl_enums.h"
#include "ksfontmgr/font_limits.h"

namespace ks::glyph {

namespace {

constexpr FT_Pos kPixel = ft::kUnitsPerPixel;

// Images from this size on are let go in FreeType's slot at once, so that
// a face does not hold a second copy until its next glyph.
constexpr uint64_t kLargeImage = uint64_t(1) << 20;

// All fonts share one budget: a host that makes a font per size and style
// slot must not multiply the bound.
uint64_t g_keptImageBytes = 0;

FT_Pos FloorPixels(FT_Pos value) { return (value >= 0 ? value : value - (kPixel - 1)) / kPixel; }
FT_Pos CeilPixels(FT_Pos value) { return FloorPixels(value + kPixel - 1); }

}  // namespace

uint64_t KeptImageBytes() { return g_keptImageBytes; }

uint64_t MonoImageBytes(FT_GlyphSlot slot) {
    if (slot->format == FT_GLYPH_FORMAT_BITMAP) {
        const int pitch = slot->bitmap.pitch;
        return uint64_t(pitch < 0 ? -pitch : pitch) * slot->bitmap.rows;
    }
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return 0;
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // One pixel more each way than the box covers, as FreeType widens an
    // empty extent; rows padded to 16 bits, as its monochrome pitch is.
    const uint64_t width = uint64_t(CeilPixels(box.xMax) - FloorPixels(box.xMin)) + 1;
    const uint64_t rows = uint64_t(CeilPixels(box.yMax) - FloorPixels(box.yMin)) + 1;
    return (width + 15) / 16 * 2 * rows;
}

FTBitmapGlyph::FTBitmapGlyph(FT_GlyphSlot slot, ft::FTFace& face, unsigned glyphIndex)
    : FTGlyph(slot), face(face), glyphIndex(glyphIndex) {}

FTBitmapGlyph::~FTBitmapGlyph() { g_keptImageBytes -= keptBytes; }

// The glyph is loaded again as MakeGlyph loaded it, so the image is the one
// an eager rendering would have made.
void FTBitmapGlyph::MakeImage() {
    imageKept = true;
    FT_GlyphSlot slot = face.LoadGlyph(glyphIndex, FT_LOAD_DEFAULT);
    if (!slot) {
        err = face.Error();
        return;
    }
    // FreeType renders an empty outline (a space) as a blank 1 x 1 image;
    // such a glyph has no image at all.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0) return;
    if (MonoImageBytes(slot) > KS_GLYPH_IMAGE_BYTE_LIMIT) {
        err = FT_Err_Raster_Overflow;
        return;
    }
    err = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
    if (err || slot->format != FT_GLYPH_FORMAT_BITMAP) return;

    const FT_Bitmap& bitmap = slot->bitmap;
    // An embedded bitmap comes unrendered; it is held to the same bound.
    if (MonoImageBytes(slot) > KS_GLYPH_IMAGE_BYTE_LIMIT) {
        err = FT_Err_Raster_Overflow;
        return;
    }
    destWidth = bitmap.width;
    destHeight = bitmap.rows;
    destPitch = bitmap.pitch;
    if (destWidth && destHeight && destPitch > 0) {
        size_t rowBytes = size_t(destPitch);
        // An image too large for the heap is left out like one FreeType
        // could not render.
        data.reset(new (std::nothrow) uint8_t[rowBytes * destHeight]);
        for (unsigned row = 0; data && row < destHeight; ++row)
            std::memcpy(data.get() + (destHeight - 1 - row) * rowBytes, bitmap.buffer + row * rowBytes,
                        rowBytes);
        const uint64_t bytes = uint64_t(rowBytes) * destHeight;
        if (data && g_keptImageBytes + bytes <= KS_BITMAP_IMAGE_BUDGET) {
            keptBytes = bytes;
            g_keptImageBytes += bytes;
        } else {
            imageKept = false;  // drawn once, then dropped
        }
    }
    pos = ft::FTPoint(slot->bitmap_left, double(destHeight) - slot->bitmap_top, 0);
    // Loading the outline unscaled frees the slot's image.
    if (MonoImageBytes(slot) >= kLargeImage) face.LoadGlyph(glyphIndex, FT_LOAD_NO_SCALE);
}

const ft::FTPoint& FTBitmapGlyph::Render(const ft::FTPoint& pen, bool /*stepMode*/) {
    if (!imageKept) MakeImage();
    g_gl.Bitmap(0, 0, 0, 0, float(pen.x + pos.x), float(pen.y - pos.y), nullptr);
    if (data) {
        g_gl.PixelStorei(gl::UNPACK_ROW_LENGTH, destPitch * 8);
        g_gl.Bitmap(KsGLsizei(destWidth), KsGLsizei(destHeight), 0, 0, 0, 0, data.get());
    }
    g_gl.Bitmap(0, 0, 0, 0, float(-pos.x), float(pos.y), nullptr);
    if (!imageKept) data.reset();
    return advance;
}

}  // namespace ks::glyph
