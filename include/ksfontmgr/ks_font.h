// KsFont: counted handle of one glyph-engine font.
#ifndef KSFONTMGR_KS_FONT_H
#define KSFONTMGR_KS_FONT_H

#include <cstdint>

#include "export.h"
#include "ks_string.h"

namespace ks::glyph {
class FTFont;
}

// Keys hand these out as C_ptr<KsFont>; the last reference deletes the
// engine font. Every query answers a neutral value when no font is held.
class KSFONTMGR_API KsFont {
public:
    uint32_t refs = 0;  // first field: C_ptr counts here

    // Inline, so that no engine type reaches the dynamic interface.
    explicit KsFont(ks::glyph::FTFont* font) : font_(font) {}
    ~KsFont();
    KsFont(const KsFont&) = delete;
    KsFont& operator=(const KsFont&) = delete;

    float Advance(const KsString& text) const;
    float Ascender() const;
    float Descender() const;
    float AscenderRatio() const;
    // Top of the box of "X".
    float CapHeight() const;
    bool SfntName(int nameId, KsString& out) const;
    bool HasGlyphs(const KsString& text) const;
    void SetSoftwareBold(bool on);
    void SetSoftwareItalic(bool on);
    bool IsSoftwareBold() const;
    bool IsSoftwareItalic() const;

    ks::glyph::FTFont* Font() const { return font_; }

private:
    ks::glyph::FTFont* font_;
};

#endif
