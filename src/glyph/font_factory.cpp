// SPDX-License-Identifier: MIT
#include "glyph/font_factory.h"

#include "freetype/ft_errors.h"
#include "platform/trace.h"

namespace ks::glyph {

KsFont* AdoptSizedFont(std::unique_ptr<FTFont> font, unsigned size, unsigned resolution, const char* path) {
    if (font->Error() != 0 || !font->SetFaceSize(size, resolution) || font->Error() != 0) {
        KS_TRACE_AT(kGlyph, 1, "%s: no font at size %u: %s", path, size,
                    ft::FreeTypeErrorName(font->Error()));
        return nullptr;
    }
    // The handle owns the font from here on (its layout keeps a plain pointer).
    return new KsFont(font.release());
}

}  // namespace ks::glyph
