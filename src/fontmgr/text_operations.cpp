// SPDX-License-Identifier: MIT
#include "fontmgr/text_operations.h"

#include "glyph/horizontal_scale.h"
#include "glyph/text_run.h"
#include "keys/font_objects.h"
#include "ksfontmgr/failures.h"
#include "naming/font_naming.h"

namespace ks::fontmgr {

using glyph::RenderTextRun;
using glyph::RunStyle;
using keys::BitmapFontFor;
using keys::FallbackScope;
using keys::VectorFontFor;

namespace {

// Software styles are shown by emboldening and slanting the shared vector
// font; this only ever turns the flags on (SetStyleSoftware clears them).
void MarkSoftwareStyle(const KsFontKey& key, KsFont& font) {
    if (!key.IsSoftware()) return;
    if (key.IsBold()) font.SetSoftwareBold(true);
    if (key.IsItalic()) font.SetSoftwareItalic(true);
}

// The key's family in this manager's table; null outside it.
const registry::FamilyRecord* FamilyIn(const KsFontMgr& manager, const KsFontKey& key) {
    const int family = key.FontFamilyIndex();
    if (family < 0 || family >= int(manager.Families().Count())) return nullptr;
    return &manager.Families()[family];
}

void RequireFamilyInTable(const KsFontMgr& manager, const KsFontKey& key) {
    if (!FamilyIn(manager, key)) throw KsStrongAssertFailed();
}

// Only keys whose font exists are drawn, and those lie inside the table;
// a family outside it would draw as no type, as KsFontKey::GetType answers.
RunStyle RunStyleOf(const KsFontMgr& manager, const KsFontKey& key) {
    RunStyle style;
    if (const registry::FamilyRecord* family = FamilyIn(manager, key)) style.Type = family->Type;
    style.Underline = key.IsUnderlined();
    style.Overline = key.IsOverlined();
    style.StrikeOut = key.IsStrikeOut();
    return style;
}

// The symbol font's glyphs stand for CAD symbols and need not cover the
// text; a family that only stood in for a missing symbol font (the default
// font or family 0) is held to its glyphs like any other.
bool IsRealSymbolFont(const KsFontMgr& manager, const KsFontKey& key) {
    if (!key.IsTTFSymbols()) return false;
    const registry::FamilyRecord* family = FamilyIn(manager, key);
    if (!family) return false;
    KsString name = family->Name;
    naming::TypeFromName(name);
    return name.CompareNoCase(manager.SymbolFontName().Data()) == 0;
}

}  // namespace

bool CreateTextByBmp(KsFontMgr& manager, const KsFontKey& key, const KsString&) {
    return key.GetBitmapFont() || BitmapFontFor(manager, key);
}

float CreateTextByVector(KsFontMgr& manager, const KsFontKey& key, const KsString& text,
                         bool* missingGlyphs) {
    if (missingGlyphs) *missingGlyphs = false;
    if (!key.IsValid()) return 0.0f;
    C_ptr<KsFont> font = key.GetVectorFont();
    if (!font) font = VectorFontFor(manager, key);
    if (!font) return 0.0f;
    MarkSoftwareStyle(key, *font);
    FallbackScope fallback(manager, key, font.Get(), true);
    if (missingGlyphs && !IsRealSymbolFont(manager, key) && !font->HasGlyphs(text)) {
        *missingGlyphs = true;
        return 0.0f;
    }
    if (text.IsEmpty()) return 0.0f;
    const float factor = manager.LengthFactor(key, text, true).Factor;
    return font->Advance(text) * key.GetFontScale() * factor;
}

namespace {

float RenderWithFallback(KsFontMgr& manager, const KsFontKey& key, const C_ptr<KsFont>& font,
                         const KsString& text, bool vector, bool graphics) {
    if (!font) return 0.0f;
    const float factor = manager.LengthFactor(key, text, vector).Factor;
    FallbackScope fallback(manager, key, font.Get(), vector);
    glyph::HorizontalScaleScope scale(factor);
    return RenderTextRun(font.Get(), text, RunStyleOf(manager, key), graphics);
}

}  // namespace

float DrawTextByBmp(KsFontMgr& manager, const KsFontKey& key, const KsString& text) {
    return RenderWithFallback(manager, key, key.GetBitmapFont(), text, false, true);
}

float DrawTextByVector(KsFontMgr& manager, const KsFontKey& key, const KsString& text) {
    RequireFamilyInTable(manager, key);
    return RenderWithFallback(manager, key, key.GetVectorFont(), text, true, true);
}

float DrawTextByVectorContour(KsFontMgr& manager, const KsFontKey& key, const KsString& text) {
    return RenderWithFallback(manager, key, key.GetVectorFont(), text, true, false);
}

}  // namespace ks::fontmgr
