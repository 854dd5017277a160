// SPDX-License-Identifier: MIT
// KsVectorFont: a font whose glyphs are flattened, tessellated outlines,
// with synthetic bold and italic.
#ifndef KSFONTMGR_GLYPH_KS_VECTOR_FONT_H
#define KSFONTMGR_GLYPH_KS_VECTOR_FONT_H

#include <memory>

#include "glyph/ft_font.h"
#include "ksfontmgr/ks_font.h"
#include "ksfontmgr/ks_string.h"

namespace ks::glyph {

class KsVectorFont : public FTFont {
public:
    KsVectorFont(const char* path, int faceIndex) : FTFont(path, faceIndex) {}

protected:
    // Loads the unhinted outline, emboldened and slanted as the software
    // flags ask.
    std::unique_ptr<FTGlyph> MakeGlyph(unsigned glyphIndex) override;
};

// Vector fonts are sized at 10 points whatever the key's size: 10 pixels
// per em, i.e. 640 units of 26.6. Keys scale from there.
constexpr unsigned kVectorFontPoints = 10;

// A vector font of face `faceIndex` of the file, in a handle with reference
// count 0; null when the file does not open or size.
KsFont* CreateVectorFont(const KsString& path, unsigned faceIndex, unsigned resolution);

}  // namespace ks::glyph

#endif
