// SPDX-License-Identifier: MIT
#include "glyph/ft_glyph.h"

#include FT_OUTLINE_H

#include "freetype/ft_units.h"

namespace ks::glyph {

namespace {

// Reads a loaded slot's metrics, converting 26.6 fixed point to pixels: 640 becomes 10.
float FromPos(FT_Pos value) { return ft::From26Dot6(float(value)); }

}  // namespace

FTGlyph::FTGlyph(FT_GlyphSlot slot) {
    if (!slot) return;
    FT_BBox box;
    // The control box covers off-curve points too, so it can exceed the drawn shape.
    FT_Outline_Get_CBox(&slot->outline, &box);
    bounds = FTBounds(FromPos(box.xMin), FromPos(box.yMin), 0, FromPos(box.xMax), FromPos(box.yMax), 0);
    advance = ft::FTPoint(FromPos(slot->advance.x), FromPos(slot->advance.y), 0);
}

}  // namespace ks::glyph
