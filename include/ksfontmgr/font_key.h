// SPDX-License-Identifier: MIT
// KsFontKey: a font as family, style and size indices plus attributes.
//
//   A key names one size entry of the manager's family table: the family
//   (an index into the table), one of its styles (an index into the
//   family's style list, not the style slot) and one of that style's sizes
//   (an index into its size list, not a point size), plus an attribute byte
//   (EFontAttributes).  FontLibFindFontKey (fontlib.h) makes keys; the host
//   copies them freely.  A key owns nothing and is not told when the table
//   changes.
//
//   Validity.  A key is valid while all three indices lie inside their
//   lists.  FontLibRemoveAllFonts and FontLibDeleteFontMgr make every key
//   invalid, and an old key may point to another family once the table is
//   filled again: ask for new keys after loading.  An invalid key answers
//   the neutral value each member names, and never throws unless its
//   comment says so.
//
//   Font objects.  Every size entry can hold two engine fonts, shared by
//   all keys of that entry (keys that differ only in their attribute byte
//   share them):
//
//     vector ::  10 points at 72 dpi whatever the key's size (an em is 10
//                units); made by GetFontScale, GetIsFontScaleBasedOnHeight
//                or FontLibCreateTextByVector.
//     bitmap ::  the key's size in pixels at the manager's resolution;
//                made by FontLibCreateTextByBmp.
//
//   The metric members below only read what exists: until the matching
//   font object is made, ascent, descent, advance and box are 0.  A font
//   that fails to open is not remembered: the next creating call tries
//   again.
//
//   Members that read the table work without a manager as on an empty
//   table.  The const members that make font objects or cache the scale
//   write into the shared size entry.
#ifndef KSFONTMGR_FONT_KEY_H
#define KSFONTMGR_FONT_KEY_H

#include "c_ptr.h"
#include "export.h"
#include "font_types.h"
#include "ks_array.h"
#include "ks_font.h"
#include "ks_string.h"

// Text box: height, then width.  A new box is 0, 0; both assignments copy
// both fields.
struct KSFONTMGR_API KsFontBox {
    float height;
    float width;

    KsFontBox();
    KsFontBox& operator=(const KsFontBox& other);
    KsFontBox& operator=(KsFontBox&& other);
};

class KSFONTMGR_API KsFontKey {
public:
    // The unset key: -1, -1, -1 and the attribute byte KS_FONT_ATTR_SET.
    KsFontKey();
    // The three indices as given, attributes KS_FONT_ATTR_SET; not checked.
    KsFontKey(int family, int style, int size);
    KsFontKey(const KsFontKey& other);
    KsFontKey& operator=(const KsFontKey& other);

    // Plain index access; the setters keep the attribute byte and check
    // nothing.
    void Set(int family, int style, int size);
    void SetFamily(int family);
    void SetStyle(int style);
    void SetSize(int size);
    int FontFamilyIndex() const;
    int FontStyleIndex() const;
    int FontSizeIndex() const;
    // Back to the unset key.
    void ReSet();
    // True when all three indices are set (none is -1).  Despite its name:
    // the unset key gives false.  The table is not consulted.
    bool IsNull() const;

    // The attribute byte with the style bits replaced: KS_FONT_ATTR_BOLD and
    // KS_FONT_ATTR_ITALIC tell the key's style slot (both clear for an
    // invalid key), not what SetInternalBold or SetInternalItalic stored.
    char GetAttributes() const;
    // Replaces the byte.
    void SetAttributes(char attributes);
    // ORs the low eight bits of `attributes` into the byte.
    void AddAttributes(EFontAttributes attributes);
    // Each sets (true) or clears one bit.  The internal bold and italic bits
    // are stored and read by nothing: the style slot chosen at lookup makes
    // a font bold or italic.  Underline, strike-out and overline are drawn
    // by every draw and contour call with this key.
    void SetInternalBold(bool on);
    void SetInternalItalic(bool on);
    void SetUnderlined(bool on);
    void SetStrikeOut(bool on);
    void SetOverlined(bool on);
    bool IsUnderlined() const;
    bool IsStrikeOut() const;
    bool IsOverlined() const;
    // KS_FONT_ATTR_STRETCH and KS_FONT_ATTR_WIRED: stored, never set by the
    // library, and not used in drawing.
    bool IsStretch() const;
    bool IsWired() const;
    // Always false: no key is fixed-width (and its bit would be WIRED).
    bool IsFixedWidth() const;

    // True while the three indices lie inside their lists.  Never throws.
    bool IsValid() const;
    // True when the family index lies inside the table.
    bool HasValidFamily() const;
    // True when the style index lies inside the family's styles; the size is
    // not tested.  Throws KsStrongAssertFailed when the family index lies
    // outside the table (test HasValidFamily first).
    bool HasValidStyle() const;
    // The style slot's bold and italic (false for an invalid key).
    bool IsBold() const;
    bool IsItalic() const;
    // True when the style has no font file of its own and is drawn from the
    // family's first file, emboldened or slanted in vector text only (false
    // for an invalid key).
    bool IsSoftware() const;
    // The family's type; KS_FONT_TYPE_NONE for an invalid key.
    EFontType GetType() const;
    // GetType() is KS_FONT_TYPE_UG_SYMBOLS.
    bool HasSymbol() const;
    // True when the family index equals that of the symbol font key
    // (FontLibGetSymbolFontKey), with no validity test: the unset key is the
    // symbol font while the symbol key is unset.  False without a manager.
    bool IsTTFSymbols() const;
    // The family's character set; KS_PRC_CHARSET_NOT_SET for an invalid key
    // and for every family until SetCharSet.
    EPRCCharSet GetCharSet() const;
    // Sets the character set of the key's family, which every key of the
    // family then reports.  Nothing for an invalid key.
    void SetCharSet(EPRCCharSet charSet);
    // The family name, owned by the table (valid until the table changes);
    // an empty string for an invalid key.
    const KsString& GetFontFamilyName() const;
    // The font file of the key's style slot, else the family's first file
    // in slot order, else an empty string; owned by the table.  For a
    // family of FontLibAddFont, the name given there.  Throws
    // KsStrongAssertFailed when the family or style index lies outside its
    // list.
    const KsString& FontFilePath() const;
    // The point size of the key's size entry; 0 for an invalid key.
    unsigned short GetFontSize() const;
    // No font is internal: false.
    bool IsInternal() const;
    // False for an invalid key; throws KsStrongAssertFailed for a valid one,
    // since no internal font exists to load.
    bool LoadInternal();
    // 0 for every key and selector.
    float GetInternalFontInfo(EFontInfo info) const;

    // The font objects of the key's size entry as they are; neither makes
    // one.  A null handle for an invalid key or while none was made.  The
    // handle keeps the engine font alive (ks_font.h).
    C_ptr<KsFont> GetBitmapFont() const;
    C_ptr<KsFont> GetVectorFont() const;

    // Multiplier from vector units to capital heights: 1 / the height of "X"
    // in the 10-point vector font.  Makes the vector font when missing and
    // keeps the value in the size entry.  When "X" has no height, 1 / the
    // key's point size (1 for size 0) and GetIsFontScaleBasedOnHeight()
    // becomes false.  1 for an invalid key; 0 when the font cannot be made
    // (nothing is kept, so the next call tries again).
    float GetFontScale() const;
    // Replaces the kept scale of the key's size entry, for every key of it;
    // 0 makes the next GetFontScale measure again.  Nothing for an invalid
    // key.
    void SetFontScale(float scale) const;
    // Runs GetFontScale, then tells whether the scale came from the capital
    // height.  False for an invalid key.
    bool GetIsFontScaleBasedOnHeight() const;
    // The face's ascender over its units per em, from the existing vector
    // font; 0 without one.
    float GetFontScalePixel() const;
    // Ascender (positive) and descender (negative below the base line) of
    // the existing font: vector units (`vector` true) or bitmap pixels.  0
    // for an invalid key and until that font exists.
    float GetFontAscent(bool vector) const;
    float GetFontDescent(bool vector) const;
    // Advance of `text` with kerning in the existing font's units, unscaled;
    // 0 for an invalid key, an empty text or no such font.  Characters the
    // font lacks take the advance of its glyph 0.
    float GetFontAdvance(const KsString& text, bool vector) const;
    // width = GetFontAdvance, height = GetFontAscent (the descender plays no
    // part).  The two-float form gives 0, 0 for an invalid key; the box
    // form leaves `box` unchanged for one.
    void GetTextBox(const KsString& text, float& width, float& height, bool vector) const;
    void GetTextBox(const KsString& text, KsFontBox& box, bool vector) const;
    // A name record of the face (`nameId` as in the font's name table:
    // 1 family, 2 style, 4 full name, ...; encoding 1), from the existing
    // vector font.  `out` is emptied first.  False for an invalid key, no
    // vector font or no such record.
    bool GetFontFamilyInfo(int nameId, KsString& out) const;
    // Saves or restores the software bold and italic of the key's existing
    // vector font, shared by every key of the size entry.  `apply` true: sets
    // the font's flags from `bold` and `italic`.  `apply` false: writes the
    // font's flags into `bold` and `italic`, then clears them.  Note the
    // order: italic first.  Nothing, and no argument written, for an invalid
    // key or without a vector font.  Bitmap text ignores both flags.
    void SetStyleSoftware(bool& italic, bool& bold, bool apply);
    // Appends the contours of `ch`, drawn at the origin, to `out` (not
    // emptied first): one KsContour per closed outline, x0, y0, x1, y1, ...
    // in vector units, ending with its first point again; decoration bars of
    // the key as four-point contours.  The contours always come from the
    // vector font; `vector` false only also requires the bitmap font.  The
    // host's contour table is used meanwhile and put back exactly as it
    // was.
    //
    // Return:
    //   True when the character advances (a space gives true and no
    //   contours).  False for an invalid key or when the font object is
    //   missing: make it with a create call first.
    bool GetFontContours(const KsChar16& ch, KsSArray<KsContour>& out, bool vector) const;

private:
    int familyIndex_;
    int styleIndex_;
    int sizeIndex_;
    char attributes_;
};

#endif
