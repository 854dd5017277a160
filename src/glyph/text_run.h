// SPDX-License-Identifier: MIT
// Drawing one run of text in a key's style: the GL state around the glyphs, the
// glyphs themselves (through the engine font) and the decoration bars.
#ifndef KSFONTMGR_GLYPH_TEXT_RUN_H
#define KSFONTMGR_GLYPH_TEXT_RUN_H

#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_font.h"
#include "ksfontmgr/ks_string.h"

namespace ks::glyph {

class FTFont;

// Where a face puts its underline, in the units of the font's size.
struct UnderlinePlacement {
    float position = 0;
    float thickness = 0;
};

// From the face's underline position and thickness relative to its
// ascender; zero when either the position or the ascender is zero.
UnderlinePlacement UnderlineMetrics(const FTFont& font);

// A bar from x = 0 to `length`, y from `y - thickness` up to `y`: a quad and
// a line along its top edge through the graphics table, or one contour of
// four points through the contour table.
void DrawDecorationBar(float y, float length, float thickness, bool graphics);

// What a run takes from its key, as values, so that drawing never reads
// the family table: the family's type (stroke fonts are drawn without line
// smoothing) and the decorations of the key's attribute byte.
struct RunStyle {
    EFontType Type = KS_FONT_TYPE_NONE;
    bool Underline = false;
    bool Overline = false;
    bool StrikeOut = false;
};

// Renders `text` with the handle's font at the current origin (graphics:
// step mode through the graphics table; otherwise absolute positions
// through the contour table), then the style's underline, overline and
// strike-out. Returns the run's advance; 0 for no font or an empty text.
float RenderTextRun(KsFont* handle, const KsString& text, const RunStyle& style, bool graphics);

}  // namespace ks::glyph

#endif
