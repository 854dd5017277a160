// SPDX-License-Identifier: MIT
// FTGlyph: what every engine glyph has, its advance and its box.
#ifndef KSFONTMGR_GLYPH_FT_GLYPH_H
#define KSFONTMGR_GLYPH_FT_GLYPH_H

#include "freetype/ft_face.h"
#include "glyph/ft_bounds.h"

namespace ks::glyph {

class FTGlyph {
public:
    // Advance and control box of the slot's outline in pixels; all zero for
    // a null slot.
    explicit FTGlyph(FT_GlyphSlot slot);
    virtual ~FTGlyph() = default;
    FTGlyph(const FTGlyph&) = delete;
    FTGlyph& operator=(const FTGlyph&) = delete;

    // Draws the glyph at `pen` and returns the pen movement it owes the
    // next glyph.
    virtual const ft::FTPoint& Render(const ft::FTPoint& pen, bool stepMode) = 0;

    const ft::FTPoint& Advance() const { return advance; }
    const FTBounds& BBox() const { return bounds; }
    FT_Error Error() const { return err; }

protected:
    ft::FTPoint advance;
    FTBounds bounds;
    FT_Error err = 0;
};

}  // namespace ks::glyph

#endif
