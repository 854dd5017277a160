// SPDX-License-Identifier: MIT
// Creation of the engine fonts that keys cache: open, size, wrap in a handle.
#ifndef KSFONTMGR_GLYPH_FONT_FACTORY_H
#define KSFONTMGR_GLYPH_FONT_FACTORY_H

#include <memory>
#include <string>

#include "glyph/ft_font.h"
#include "ksfontmgr/ks_font.h"
#include "ksfontmgr/ks_string.h"
#include "platform/text_codec.h"

namespace ks::glyph {

// Sizes a freshly opened font and hands it over in a handle with reference
// count 0; null (the font is released) when it did not open or size.
// `path` only names the font in the trace.
KsFont* AdoptSizedFont(std::unique_ptr<FTFont> font, unsigned size, unsigned resolution, const char* path);

// Font is FTBitmapFont or KsVectorFont. Null for an empty path.
template <class Font>
KsFont* CreateSizedFont(const KsString& path, int faceIndex, unsigned size, unsigned resolution) {
    if (path.IsEmpty()) return nullptr;
    std::string narrow = ks::platform::Utf16ToUtf8(path.Data());
    return AdoptSizedFont(std::make_unique<Font>(narrow.c_str(), faceIndex), size, resolution,
                          narrow.c_str());
}

}  // namespace ks::glyph

#endif
