// SPDX-License-Identifier: MIT
#include "keys/font_objects.h"

#include "fontmgr/font_mgr.h"
#include "glyph/ft_bitmap_font.h"
#include "glyph/ks_vector_font.h"
#include "ksfontmgr/failures.h"

namespace ks::keys {

using fontmgr::KsFontMgr;
using glyph::CreateBitmapFont;
using glyph::CreateVectorFont;
using registry::FamilyRecord;
using registry::SizeEntry;

namespace {

constexpr int64_t kLargestPixelSize = 0xFFFF;

FamilyRecord& FamilyOf(KsFontMgr& manager, const KsFontKey& key) {
    return manager.Families()[key.FontFamilyIndex()];
}

// The pixels per em of a bitmap font, in 64 bits: an absurd resolution
// must not overflow.
int64_t PixelSizeOf(const KsFontMgr& manager, const SizeEntry& entry) {
    return int64_t(manager.Resolution()) * int64_t(entry.PointSize) / 72;
}

}  // namespace

SizeEntry& SizeEntryOf(KsFontMgr& manager, const KsFontKey& key) {
    FamilyRecord& family = FamilyOf(manager, key);
    return family.Styles[key.FontStyleIndex()].Sizes[key.FontSizeIndex()];
}

C_ptr<KsFont> StoreVectorFont(SizeEntry& entry, const KsString& path, int faceIndex, unsigned resolution) {
    C_ptr<KsFont> font(CreateVectorFont(path, unsigned(faceIndex), resolution));
    entry.VectorFont = font;
    if (font) {
        entry.VectorDescender = font->Descender();
        entry.VectorAscender = font->Ascender();
    }
    return font;
}

C_ptr<KsFont> StoreBitmapFont(SizeEntry& entry, const KsString& path, unsigned pixelSize, unsigned resolution,
                              int faceIndex) {
    C_ptr<KsFont> font(CreateBitmapFont(path, pixelSize, resolution, unsigned(faceIndex)));
    entry.BitmapFont = font;
    if (font) {
        entry.BitmapDescender = font->Descender();
        entry.BitmapAscender = font->Ascender();
    }
    return font;
}

C_ptr<KsFont> VectorFontFor(KsFontMgr& manager, const KsFontKey& key) {
    SizeEntry& entry = SizeEntryOf(manager, key);
    if (entry.VectorFont) return entry.VectorFont;
    const FamilyRecord& family = FamilyOf(manager, key);
    return StoreVectorFont(entry, family.StyleFilePath(key.FontStyleIndex()),
                           family.StyleFaceIndex(key.FontStyleIndex()), unsigned(manager.Resolution()));
}

C_ptr<KsFont> BitmapFontFor(KsFontMgr& manager, const KsFontKey& key) {
    FamilyOf(manager, key);  // the family index must lie inside the table
    if (key.FontStyleIndex() == -1 || key.FontSizeIndex() == -1) return {};
    SizeEntry& entry = SizeEntryOf(manager, key);
    if (entry.BitmapFont) return entry.BitmapFont;
    // FreeType keeps the pixels per em in 16 bits, so a size beyond that (or below zero) would
    // silently become another one: it gives no font instead. So does a size
    // below 1 pixel (resolution x points under 72, a resolution of 0 or a
    // negative one): a face asked for 0 pixels counts as sized already, and
    // its glyphs would come out unscaled or all 1 pixel wide.
    const int resolution = manager.Resolution();
    int64_t pixelSize = PixelSizeOf(manager, entry);
    if (pixelSize < 1 || pixelSize > kLargestPixelSize) return {};
    const FamilyRecord& family = FamilyOf(manager, key);
    return StoreBitmapFont(entry, family.StyleFilePath(key.FontStyleIndex()), unsigned(pixelSize),
                           unsigned(resolution), family.StyleFaceIndex(key.FontStyleIndex()));
}

FallbackScope::FallbackScope(KsFontMgr& manager, const KsFontKey& key, KsFont* font, bool vector) {
    if (!manager.CoverageFallback() || !font || !font->Font() || !key.IsValid() || key.IsTTFSymbols()) return;
    const SizeEntry& entry = SizeEntryOf(manager, key);
    const uint32_t slot = FamilyOf(manager, key).Styles[key.FontStyleIndex()].Slot;
    source_.emplace(
        manager.FallbackFor(key.FontFamilyIndex(), slot, vector, unsigned(PixelSizeOf(manager, entry))));
    font_ = font->Font();
    saved_ = font_->Fallback();
    font_->SetFallback(&*source_);
}

FallbackScope::~FallbackScope() {
    if (font_) font_->SetFallback(saved_);
}

}  // namespace ks::keys
