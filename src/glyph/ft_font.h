// SPDX-License-Identifier: MIT
// FTFont: one face at one character size as a source of glyphs: measuring,
// boxing and rendering strings of UTF-16 code units.
#ifndef KSFONTMGR_GLYPH_FT_FONT_H
#define KSFONTMGR_GLYPH_FT_FONT_H

#include <cstdint>
#include <memory>

#include "freetype/ft_face.h"
#include "glyph/ft_bounds.h"
#include "glyph/ft_glyph.h"
#include "glyph/ft_glyph_table.h"

namespace ks::glyph {

class FTFont;

// Where a font looks for the glyph of a code its face lacks. Set on a font
// only for the span of one call (the setting may change between calls, and
// a font the host keeps outlives the manager that chooses the fallbacks).
class FTFallback {
public:
    virtual ~FTFallback() = default;
    // The font that has `code`, at this font's size and of its kind; null
    // when none has it.
    virtual FTFont* FontFor(unsigned code) = 0;
};

class FTFont {
public:
    // Opens face `faceIndex` of `path` (UTF-8); Error() tells whether it opened.
    FTFont(const char* path, int faceIndex);
    virtual ~FTFont();
    FTFont(const FTFont&) = delete;
    FTFont& operator=(const FTFont&) = delete;

    // Sizes the face (always at 72 dpi, whatever `resolution` says) and
    // discards every cached glyph of every software style. False when
    // FreeType refuses the size.
    bool SetFaceSize(unsigned size, unsigned resolution);

    // Sum of the advances with kerning; with software italic, half of the
    // first glyph's advance more, for the slant of the last one.
    float Advance(const char16_t* text);
    // Step mode: each glyph receives the step from the previous one and
    // moves the host's state itself. Otherwise the pen accumulates and each
    // glyph receives its absolute position.
    virtual void Render(const char16_t* text, bool stepMode);
    // True when the face maps every code of the text; makes no glyph.
    bool HasGlyphs(const char16_t* text);
    FTBounds BBox(const char16_t* text);
    void GetFaceStyle(bool* bold, bool* italic) const;

    float Ascender() const;
    float Descender() const;
    // Face ascender over units per em.
    float AscenderRatio() const;
    int16_t FaceAscender() const;
    int16_t UnderlinePosition() const;
    int16_t UnderlineThickness() const;

    // Glyphs made with one setting of the two flags are kept apart from
    // those of another, so a text never mixes them.
    void SetSoftwareBold(bool on);
    void SetSoftwareItalic(bool on);
    bool IsSoftwareBold() const { return softwareBold; }
    bool IsSoftwareItalic() const { return softwareItalic; }

    bool SfntName(unsigned nameId, char16_t* buffer) const;
    FT_Error Error() const { return err; }
    const ft::FTSize& CharSize() const { return charSize; }
    // After a Render: the pen as the last glyph left it.
    const ft::FTPoint& Pen() const { return pen; }
    // The glyphs of the current software flags; null while the face is closed.
    const FTGlyphTable* GlyphTable() const { return glyphList; }

    // With a fallback, a code the face lacks is measured and drawn with the
    // fallback's glyph, and kerning applies only between two glyphs of one
    // face. Null (the default) keeps every code on this face.
    void SetFallback(FTFallback* source) { fallback = source; }
    FTFallback* Fallback() const { return fallback; }
    // True when the face itself maps `code`.
    bool HasGlyph(unsigned code) { return glyphList && glyphList->FontIndex(code) != 0; }

protected:
    // The glyph of a glyph index, or null (with `err` set) when it cannot
    // be made.
    virtual std::unique_ptr<FTGlyph> MakeGlyph(unsigned glyphIndex) = 0;

    ft::FTFace face;
    ft::FTSize charSize;
    FT_Error err = 0;
    FTGlyphTable* glyphList = nullptr;  // one of styledTables
    ft::FTPoint pen;
    bool softwareBold = false;
    bool softwareItalic = false;

private:
    // Points glyphList at the table of the current flags, made when missing.
    void SelectStyledTable();
    void DeleteTables();

    // Glyph tables by software style: bit 0 bold, bit 1 italic.
    std::unique_ptr<FTGlyphTable> styledTables[4];
    FTFallback* fallback = nullptr;

    // The font whose glyph stands for `code`: this one, or with a fallback
    // and a code the face lacks, the fallback's font (in this font's
    // software style) when one has it.
    FTFont* SourceFor(unsigned code) {
        if (!fallback || code == 0 || HasGlyph(code)) return this;
        return FallbackSourceFor(code);
    }
    FTFont* FallbackSourceFor(unsigned code);
    // The advance of `glyph` (of this font) towards the next code, kerned
    // only when `nextSource` draws the next code too.
    float StepOf(const FTGlyph& glyph, unsigned code, unsigned nextCode, const FTFont* nextSource) {
        if (nextSource != this) return float(glyph.Advance().x);
        return glyphList->AdvanceOf(glyph, code, nextCode);
    }

    // The code's glyph, made and cached when missing; null when it cannot
    // be made.
    FTGlyph* EnsureGlyph(unsigned code) {
        if (!glyphList) return nullptr;
        FTGlyph* cached = glyphList->Glyph(code);
        return cached ? cached : MakeAndCacheGlyph(code);
    }
    FTGlyph* MakeAndCacheGlyph(unsigned code);
    // Face value in font units over units per em; 0 for a face without units.
    float PerEm(int16_t value) const;
};

}  // namespace ks::glyph

#endif
