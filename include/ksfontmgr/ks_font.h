// SPDX-License-Identifier: MIT
// KsFont: counted handle of one glyph-engine font.
#ifndef KSFONTMGR_KS_FONT_H
#define KSFONTMGR_KS_FONT_H

#include <cstdint>

#include "export.h"
#include "ks_string.h"

namespace ks::glyph {
class FTFont;
}

// One engine font: a face at one size, with its glyph cache.  Keys hand
// these out as C_ptr<KsFont> (KsFontKey::GetBitmapFont, GetVectorFont); the
// size entry that made the font holds one reference, each C_ptr another,
// and the last reference deletes the engine font.  A handle the host keeps
// stays valid after FontLibRemoveAllFonts or FontLibDeleteFontMgr: it keeps
// its face and FreeType open until it is released.  The host never creates
// or deletes a KsFont itself.
//
// Measures are in the font's units: for a vector font an em is 10, for a
// bitmap font one unit is a pixel.  Every query answers the neutral value
// shown when no engine font is held.  Not for concurrent use.
class KSFONTMGR_API KsFont {
public:
    uint32_t refs = 0;  // first field: C_ptr counts here

    // Inline, so that no engine type reaches the dynamic interface.
    explicit KsFont(ks::glyph::FTFont* font) : font_(font) {}
    ~KsFont();
    KsFont(const KsFont&) = delete;
    KsFont& operator=(const KsFont&) = delete;

    // Advance of `text` with kerning; with software italic, half of the
    // first glyph's advance more.  0 for an empty text.  (0)
    float Advance(const KsString& text) const;
    // Face ascender and descender scaled to the size (the descender is
    // negative below the base line).  (0)
    float Ascender() const;
    float Descender() const;
    // Face ascender over units per em, whatever the size.  (0)
    float AscenderRatio() const;
    // Top of the box of "X".  (0)
    float CapHeight() const;
    // The face's name record `nameId` (encoding 1) into `out`; `out` is left
    // alone when false.  (false)
    bool SfntName(int nameId, KsString& out) const;
    // True when the face maps every code unit of `text`; an empty text gives
    // true.  Makes no glyph.  (true)
    bool HasGlyphs(const KsString& text) const;
    // Software bold and italic: glyphs made while a flag is on are
    // emboldened or slanted.  Only vector fonts draw them; each combination
    // of the flags keeps glyphs of its own, so a text never mixes them.
    void SetSoftwareBold(bool on);
    void SetSoftwareItalic(bool on);
    bool IsSoftwareBold() const;    // (false)
    bool IsSoftwareItalic() const;  // (false)

    // The engine font, for the library's own use; the host has no
    // declaration of FTFont.
    ks::glyph::FTFont* Font() const { return font_; }

private:
    ks::glyph::FTFont* font_;
};

#endif
