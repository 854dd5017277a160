#include "glyph/font_factory.h"

namespace ks::glyph {

KsFont* AdoptSizedFont(FTFont* font, unsigned size, unsigned resolution) {
    if (font->Error() != 0 || !font->SetFaceSize(size, resolution) || font->Error() != 0) {
        delete font;
        return nullptr;
    }
    return new KsFont(font);
}

}  // namespace ks::glyph
