// SPDX-License-Identifier: MIT
// FTBitmapFont: a font whose glyphs are one-bit images drawn at the host's
// raster position.
#ifndef KSFONTMGR_GLYPH_FT_BITMAP_FONT_H
#define KSFONTMGR_GLYPH_FT_BITMAP_FONT_H

#include <memory>

#include "glyph/ft_font.h"
#include "ksfontmgr/ks_font.h"
#include "ksfontmgr/ks_string.h"

namespace ks::glyph {

class FTBitmapFont : public FTFont {
public:
    // Bitmap fonts always use the file's first face.
    explicit FTBitmapFont(const char* path, int faceIndex = 0);

    // Brackets the glyphs with the pixel-store and enable state they need
    // and restores the host's state afterwards. Draws nothing while no
    // graphics table is installed.
    void Render(const char16_t* text, bool stepMode) override;

protected:
    std::unique_ptr<FTGlyph> MakeGlyph(unsigned glyphIndex) override;
};

// A bitmap font of face `faceIndex` of the file at `pixelSize` pixels per
// em, in a handle with reference count 0; null when the file does not open
// or size.
KsFont* CreateBitmapFont(const KsString& path, unsigned pixelSize, unsigned resolution,
                         unsigned faceIndex = 0);

}  // namespace ks::glyph

#endif
