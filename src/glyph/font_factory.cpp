#include "glyph/font_factory.h"

namespace ks::glyph {

KsFont* AdoptSizedFont(std::unique_ptr<FTFont> font, unsigned size, unsigned resolution) {
    if (font->Error() != 0 || !font->SetFaceSize(size, resolution) || font->Error() != 0) return nullptr;
    // The handle owns the font from here on (its layout keeps a plain pointer).
    return new KsFont(font.release());
}

}  // namespace ks::glyph
