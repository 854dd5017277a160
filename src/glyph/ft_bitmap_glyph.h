// SPDX-License-Identifier: MIT
// FTBitmapGlyph: a glyph drawn as a one-bit image with the host's glBitmap.
#ifndef KSFONTMGR_GLYPH_FT_BITMAP_GLYPH_H
#define KSFONTMGR_GLYPH_FT_BITMAP_GLYPH_H

#include <cstdint>
#include <memory>

#include "freetype/ft_face.h"
#include "glyph/ft_glyph.h"

namespace ks::glyph {

// Bytes of glyph images all bitmap glyphs of the process keep.
uint64_t KeptImageBytes();

// Bytes of the one-bit image FreeType makes of the loaded slot: exact for a
// bitmap, for an outline an upper bound from its control box.
uint64_t MonoImageBytes(FT_GlyphSlot slot);

class FTBitmapGlyph : public FTGlyph {
public:
    // Advance and box come from the loaded slot; the image is rendered from
    // glyph `glyphIndex` of `face` on the first draw, so measuring renders
    // nothing, and kept while all bitmap glyphs together keep no more than
    // KS_BITMAP_IMAGE_BUDGET. The face must outlive the glyph (its font
    // owns both).
    FTBitmapGlyph(FT_GlyphSlot slot, ft::FTFace& face, unsigned glyphIndex);
    // Gives the kept image's bytes back to the budget.
    ~FTBitmapGlyph() override;

    // Moves the raster position to the image's corner, draws it, and moves
    // back by the image offset only: the net move is `pen`. A glyph that
    // does not render, or whose image would pass KS_GLYPH_IMAGE_BYTE_LIMIT,
    // makes only the two moves.
    const ft::FTPoint& Render(const ft::FTPoint& pen, bool stepMode) override;

private:
    void MakeImage();

    ft::FTFace& face;
    unsigned glyphIndex;
    // The image (or that there is none) is known and kept.
    bool imageKept = false;
    uint64_t keptBytes = 0;
    unsigned destWidth = 0;
    unsigned destHeight = 0;
    int destPitch = 0;  // bytes per row
    // Offset of the image's lower-left corner: x right, y down from the baseline.
    ft::FTPoint pos;
    // Rows bottom first; null without an image.
    std::unique_ptr<uint8_t[]> data;
};

}  // namespace ks::glyph

#endif
