// FTBitmapGlyph: a glyph rendered once to a one-bit image and drawn with
// the host's glBitmap.
#ifndef KSFONTMGR_GLYPH_FT_BITMAP_GLYPH_H
#define KSFONTMGR_GLYPH_FT_BITMAP_GLYPH_H

#include <cstdint>
#include <memory>

#include "glyph/ft_glyph.h"

namespace ks::glyph {

class FTBitmapGlyph : public FTGlyph {
public:
    // Renders the slot in monochrome; a glyph that does not render keeps
    // its advance and has no image.
    explicit FTBitmapGlyph(FT_GlyphSlot slot);
    ~FTBitmapGlyph() override;

    // Moves the raster position to the image's corner, draws it, and moves
    // back by the image offset only: the net move is `pen`.
    const FTPoint& Render(const FTPoint& pen, bool stepMode) override;

private:
    unsigned destWidth = 0;
    unsigned destHeight = 0;
    int destPitch = 0;  // bytes per row
    // Offset of the image's lower-left corner: x right, y down from the baseline.
    FTPoint pos;
    // Rows bottom first; null without an image.
    std::unique_ptr<uint8_t[]> data;
};

}  // namespace ks::glyph

#endif
