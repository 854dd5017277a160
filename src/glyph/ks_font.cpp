// SPDX-License-Identifier: MIT
#include "ksfontmgr/ks_font.h"

#include "glyph/ft_font.h"

// Forwards each call to the font it owns and deletes with itself, and answers for a handle without
// one: measures are 0, style flags and name lookups false, and setters do nothing.
KsFont::~KsFont() { delete font_; }

float KsFont::Advance(const KsString& text) const { return font_ ? font_->Advance(text.Data()) : 0; }

float KsFont::Ascender() const { return font_ ? font_->Ascender() : 0; }

float KsFont::Descender() const { return font_ ? font_->Descender() : 0; }

float KsFont::AscenderRatio() const { return font_ ? font_->AscenderRatio() : 0; }

// Measured as the upper edge of the bounding box of "X".
float KsFont::CapHeight() const { return font_ ? font_->BBox(u"X").upperY : 0; }

bool KsFont::SfntName(int nameId, KsString& out) const {
    char16_t buffer[ks::ft::FTFace::kNameBufferSize];
    // On failure `out` keeps its old value.
    if (!font_ || !font_->SfntName(unsigned(nameId), buffer)) return false;
    out = KsString(buffer);
    return true;
}

// Without a font no glyph is reported missing, unlike the 0 or false of the other queries.
bool KsFont::HasGlyphs(const KsString& text) const { return font_ ? font_->HasGlyphs(text.Data()) : true; }

void KsFont::SetSoftwareBold(bool on) {
    if (font_) font_->SetSoftwareBold(on);
}

void KsFont::SetSoftwareItalic(bool on) {
    if (font_) font_->SetSoftwareItalic(on);
}

bool KsFont::IsSoftwareBold() const { return font_ && font_->IsSoftwareBold(); }

bool KsFont::IsSoftwareItalic() const { return font_ && font_->IsSoftwareItalic(); }
