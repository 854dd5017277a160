// SPDX-License-Identifier: MIT
// Gathers the contours of one character into KsContour arrays by streaming
// it through a temporary contour table.
#ifndef KSFONTMGR_GLYPH_CONTOUR_COLLECTOR_H
#define KSFONTMGR_GLYPH_CONTOUR_COLLECTOR_H

#include "ksfontmgr/font_key.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_font.h"

namespace ks::glyph {

// Appends the contours of `ch`, drawn at the origin with the key's vector
// font, to `out` (not emptied first). The host's contour table is put back
// exactly as it was, an empty one included. True when the character
// advances; false for a handle without a font.
bool CollectContours(KsFont* handle, const KsFontKey& key, char16_t ch, KsSArray<KsContour>& out);

}  // namespace ks::glyph

#endif
