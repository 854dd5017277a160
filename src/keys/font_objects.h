// SPDX-License-Identifier: MIT
// The engine fonts of a key's size entry: created on first need, cached in
// the entry and shared by every key that points to it.
#ifndef KSFONTMGR_KEYS_FONT_OBJECTS_H
#define KSFONTMGR_KEYS_FONT_OBJECTS_H

#include <optional>

#include "keys/fallback_fonts.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_key.h"
#include "ksfontmgr/ks_font.h"
#include "ksfontmgr/ks_string.h"
#include "registry/family_record.h"

namespace ks::fontmgr {
class KsFontMgr;
}

namespace ks::keys {

// The key's size entry in the manager's table; family, style and size
// indices outside their lists raise KsStrongAssertFailed.
registry::SizeEntry& SizeEntryOf(fontmgr::KsFontMgr& manager, const KsFontKey& key);

// The key's 10-point vector font, created when missing. Does not test the
// key's validity: indices outside their lists raise KsStrongAssertFailed.
C_ptr<KsFont> VectorFontFor(fontmgr::KsFontMgr& manager, const KsFontKey& key);
// The key's bitmap font at the manager's resolution x points / 72 pixels, created when
// missing; null when the key has no style or size entry (index -1).
C_ptr<KsFont> BitmapFontFor(fontmgr::KsFontMgr& manager, const KsFontKey& key);

// Create a font for `entry`, store it (a failure stores null, so the next
// request tries again) and, on success, cache its ascender and descender.
C_ptr<KsFont> StoreVectorFont(registry::SizeEntry& entry, const KsString& path, int faceIndex,
                              unsigned resolution);
C_ptr<KsFont> StoreBitmapFont(registry::SizeEntry& entry, const KsString& path, unsigned pixelSize,
                              unsigned resolution, int faceIndex = 0);

// For the span of one call: the manager's coverage fallback on the key's
// engine font `font` (vector or bitmap), when the setting is on and the key
// is not the symbol font's (its codes stand for CAD symbols). Puts back
// what the font had when it ends.
class FallbackScope {
public:
    FallbackScope(fontmgr::KsFontMgr& manager, const KsFontKey& key, KsFont* font, bool vector);
    ~FallbackScope();
    FallbackScope(const FallbackScope&) = delete;
    FallbackScope& operator=(const FallbackScope&) = delete;

private:
    glyph::FTFont* font_ = nullptr;
    glyph::FTFallback* saved_ = nullptr;
    std::optional<FallbackSource> source_;
};

}  // namespace ks::keys

#endif
