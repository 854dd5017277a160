// KsFontKey's font objects, scale and metrics.
#include "keys/font_objects.h"

#include "fontmgr/font_mgr.h"
#include "glyph/ft_bitmap_font.h"
#include "glyph/ks_vector_font.h"
#include "ksfontmgr/failures.h"
#include "ksfontmgr/fontlib.h"

namespace {

constexpr int64_t kLargestPixelSize = 0xFFFF;

FamilyRecord& FamilyOf(const KsFontKey& key) {
    if (!g_fontMgr) throw KsStrongAssertFailed();
    return g_fontMgr->Families[key.FontFamilyIndex()];
}

// Null for an invalid key; the members that answer a neutral value for
// such a key start here.
SizeEntry* ValidSizeEntry(const KsFontKey& key) { return key.IsValid() ? &SizeEntryOf(key) : nullptr; }

}  // namespace

SizeEntry& SizeEntryOf(const KsFontKey& key) {
    FamilyRecord& family = FamilyOf(key);
    return family.Styles[key.FontStyleIndex()].Sizes[key.FontSizeIndex()];
}

C_ptr<KsFont> StoreVectorFont(SizeEntry& entry, const KsString& path, int faceIndex) {
    C_ptr<KsFont> font(CreateVectorFont(path, unsigned(faceIndex), unsigned(FontLibGetResolution())));
    entry.VectorFont = font;
    if (font) {
        entry.VectorDescender = font->Descender();
        entry.VectorAscender = font->Ascender();
    }
    return font;
}

C_ptr<KsFont> StoreBitmapFont(SizeEntry& entry, const KsString& path, unsigned pixelSize) {
    C_ptr<KsFont> font(CreateBitmapFont(path, pixelSize, unsigned(FontLibGetResolution())));
    entry.BitmapFont = font;
    if (font) {
        entry.BitmapDescender = font->Descender();
        entry.BitmapAscender = font->Ascender();
    }
    return font;
}

C_ptr<KsFont> VectorFontFor(const KsFontKey& key) {
    SizeEntry& entry = SizeEntryOf(key);
    if (entry.VectorFont) return entry.VectorFont;
    return StoreVectorFont(entry, key.FontFilePath(), FamilyOf(key).FaceIndex);
}

C_ptr<KsFont> BitmapFontFor(const KsFontKey& key) {
    FamilyOf(key);  // the family index must lie inside the table
    if (key.FontStyleIndex() == -1 || key.FontSizeIndex() == -1) return {};
    SizeEntry& entry = SizeEntryOf(key);
    if (entry.BitmapFont) return entry.BitmapFont;
    // In 64 bits: an absurd resolution must not overflow. FreeType keeps the
    // pixels per em in 16 bits, so a size beyond that (or below zero) would
    // silently become another one: it gives no font instead. So does a size
    // below 1 pixel (resolution x points under 72, a resolution of 0 or a
    // negative one): a face asked for 0 pixels counts as sized already, and
    // its glyphs would come out unscaled or all 1 pixel wide.
    int64_t pixelSize = int64_t(FontLibGetResolution()) * int64_t(entry.PointSize) / 72;
    if (pixelSize < 1 || pixelSize > kLargestPixelSize) return {};
    return StoreBitmapFont(entry, key.FontFilePath(), unsigned(pixelSize));
}

C_ptr<KsFont> KsFontKey::GetBitmapFont() const {
    SizeEntry* entry = ValidSizeEntry(*this);
    return entry ? entry->BitmapFont : C_ptr<KsFont>();
}

C_ptr<KsFont> KsFontKey::GetVectorFont() const {
    SizeEntry* entry = ValidSizeEntry(*this);
    return entry ? entry->VectorFont : C_ptr<KsFont>();
}

float KsFontKey::GetFontScale() const {
    SizeEntry* entry = ValidSizeEntry(*this);
    if (!entry) return 1.0f;
    if (entry->Scale != 0.0f) return entry->Scale;  // a NaN counts as computed
    C_ptr<KsFont> font = VectorFontFor(*this);
    if (!font) return 0.0f;
    float capHeight = font->CapHeight();
    float scale;
    if (capHeight == 0.0f) {
        // No measurable capital: relate the 10-point font to the point size.
        entry->ScaleFromHeight = false;
        scale = entry->PointSize != 0 ? 1.0f / float(entry->PointSize) : 1.0f;
    } else {
        entry->ScaleFromHeight = true;
        scale = 1.0f / capHeight;
    }
    entry->Scale = scale;
    return scale;
}

void KsFontKey::SetFontScale(float scale) const {
    if (SizeEntry* entry = ValidSizeEntry(*this)) entry->Scale = scale;
}

bool KsFontKey::GetIsFontScaleBasedOnHeight() const {
    if (!IsValid()) return false;
    GetFontScale();
    return SizeEntryOf(*this).ScaleFromHeight;
}

float KsFontKey::GetFontScalePixel() const {
    C_ptr<KsFont> font = GetVectorFont();
    return font ? font->AscenderRatio() : 0.0f;
}

float KsFontKey::GetFontAscent(bool vector) const {
    SizeEntry* entry = ValidSizeEntry(*this);
    if (!entry) return 0.0f;
    return vector ? entry->VectorAscender : entry->BitmapAscender;
}

float KsFontKey::GetFontDescent(bool vector) const {
    SizeEntry* entry = ValidSizeEntry(*this);
    if (!entry) return 0.0f;
    return vector ? entry->VectorDescender : entry->BitmapDescender;
}

float KsFontKey::GetFontAdvance(const KsString& text, bool vector) const {
    if (!IsValid() || text.IsEmpty()) return 0.0f;
    C_ptr<KsFont> font = vector ? GetVectorFont() : GetBitmapFont();
    return font ? font->Advance(text) : 0.0f;
}

void KsFontKey::GetTextBox(const KsString& text, KsFontBox& box, bool vector) const {
    if (!IsValid()) return;
    box.width = GetFontAdvance(text, vector);
    box.height = GetFontAscent(vector);
}

void KsFontKey::GetTextBox(const KsString& text, float& width, float& height, bool vector) const {
    KsFontBox box;
    GetTextBox(text, box, vector);
    width = box.width;
    height = box.height;
}

bool KsFontKey::GetFontFamilyInfo(int nameId, KsString& out) const {
    out = KsString();
    C_ptr<KsFont> font = GetVectorFont();
    return font && font->SfntName(nameId, out);
}

void KsFontKey::SetStyleSoftware(bool& italic, bool& bold, bool apply) {
    C_ptr<KsFont> font = GetVectorFont();
    if (!font) return;
    if (apply) {
        font->SetSoftwareBold(bold);
        font->SetSoftwareItalic(italic);
        return;
    }
    bold = font->IsSoftwareBold();
    italic = font->IsSoftwareItalic();
    font->SetSoftwareBold(false);
    font->SetSoftwareItalic(false);
}
