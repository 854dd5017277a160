// Enumerations of the interface.
#ifndef KSFONTMGR_FONT_TYPES_H
#define KSFONTMGR_FONT_TYPES_H

#include <cstdint>

// Kind of font, from the FreeType driver or from a CAD name marker.
enum EFontType : int32_t {
    KS_FONT_TYPE_NONE = -1,
    KS_FONT_TYPE_TRUETYPE = 0,        // TrueType or OpenType
    KS_FONT_TYPE_WINDOWS_BITMAP = 1,  // never registered
    KS_FONT_TYPE_CATIA = 2,           // " (font)"
    KS_FONT_TYPE_POSTSCRIPT = 3,      // Type 1, " (ps)"
    KS_FONT_TYPE_UG = 4,              // " (fnx)"
    KS_FONT_TYPE_UG_SYMBOLS = 5,      // " (fnx)" with symbols
    KS_FONT_TYPE_CREO_DEFAULT = 6,    // "TTF_DEFAULT_CREO"
    KS_FONT_TYPE_CREO = 7,            // "(creofnx)"
    KS_FONT_TYPE_NDX = 8,             // "(ndx)"
    KS_FONT_TYPE_CREO_TRUETYPE = 9,   // "(creotruetype)"
};

// Bits of a key's attribute byte.
enum EFontAttributes : int32_t {
    KS_FONT_ATTR_SET = 0x01,
    KS_FONT_ATTR_BOLD = 0x02,
    KS_FONT_ATTR_ITALIC = 0x04,
    KS_FONT_ATTR_UNDERLINE = 0x08,
    KS_FONT_ATTR_STRIKEOUT = 0x10,
    KS_FONT_ATTR_OVERLINE = 0x20,
    KS_FONT_ATTR_STRETCH = 0x40,
    KS_FONT_ATTR_WIRED = 0x80,
};

// PRC (ISO 14739) character-set codes; any 32-bit value may occur.
enum EPRCCharSet : int32_t {
    KS_PRC_CHARSET_ROMAN = 0,
    KS_PRC_CHARSET_JAPANESE = 1,
    KS_PRC_CHARSET_TRADITIONAL_CHINESE = 2,
    KS_PRC_CHARSET_KOREAN = 3,
    KS_PRC_CHARSET_SIMPLIFIED_CHINESE = 25,
    KS_PRC_CHARSET_NOT_SET = 0x40000000,
};

// Selector of KsFontKey::GetInternalFontInfo (no internal fonts exist).
enum EFontInfo : int32_t {
    KS_FONT_INFO_0 = 0,
    KS_FONT_INFO_1,
    KS_FONT_INFO_2,
    KS_FONT_INFO_3,
    KS_FONT_INFO_4,
    KS_FONT_INFO_5,
    KS_FONT_INFO_6,
};

#endif
