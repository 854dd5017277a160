// SPDX-License-Identifier: MIT
// Enumerations of the interface.
#ifndef KSFONTMGR_FONT_TYPES_H
#define KSFONTMGR_FONT_TYPES_H

#include <cstdint>

// Kind of font, from the FreeType driver or from a CAD name marker.
// Registration gives TRUETYPE (the "truetype" and "cff" drivers) or
// POSTSCRIPT (the "type1" driver); the naming functions of fontlib.h read
// and write the markers shown.  The values are stored by hosts: fixed.
enum EFontType : int32_t {
    KS_FONT_TYPE_NONE = -1,           // no name, no font, an invalid key
    KS_FONT_TYPE_TRUETYPE = 0,        // TrueType or OpenType
    KS_FONT_TYPE_WINDOWS_BITMAP = 1,  // never registered
    KS_FONT_TYPE_CATIA = 2,           // " (font)"; a CATIA code such as "GOTH"
    KS_FONT_TYPE_POSTSCRIPT = 3,      // Type 1, " (ps)"
    KS_FONT_TYPE_UG = 4,              // " (fnx)"
    KS_FONT_TYPE_UG_SYMBOLS = 5,      // " (fnx)" with symbols
    KS_FONT_TYPE_CREO_DEFAULT = 6,    // "TTF_DEFAULT_CREO"
    KS_FONT_TYPE_CREO = 7,            // "(creofnx)"
    KS_FONT_TYPE_NDX = 8,             // "(ndx)"
    KS_FONT_TYPE_CREO_TRUETYPE = 9,   // "(creotruetype)"
};

// Bits of a key's attribute byte (KsFontKey), also the layout of the
// request byte of FontLibFindFontKey.
enum EFontAttributes : int32_t {
    KS_FONT_ATTR_SET = 0x01,        // in every new or reset key; tested by nothing
    KS_FONT_ATTR_BOLD = 0x02,       // request: bold slot; key: internal bold, unused
    KS_FONT_ATTR_ITALIC = 0x04,     // request: italic slot; key: internal italic, unused
    KS_FONT_ATTR_UNDERLINE = 0x08,  // drawn at the face's underline position
    KS_FONT_ATTR_STRIKEOUT = 0x10,  // drawn halfway between ascender and descender
    KS_FONT_ATTR_OVERLINE = 0x20,   // drawn at the ascender
    KS_FONT_ATTR_STRETCH = 0x40,    // stored only
    KS_FONT_ATTR_WIRED = 0x80,      // stored only
};

// PRC (ISO 14739) character-set codes; any 32-bit value may occur.  Every
// registered family starts at NOT_SET; CAD metrics (FontLibEstimateLength)
// report the codes below.
enum EPRCCharSet : int32_t {
    KS_PRC_CHARSET_ROMAN = 0,
    KS_PRC_CHARSET_JAPANESE = 1,
    KS_PRC_CHARSET_TRADITIONAL_CHINESE = 2,
    KS_PRC_CHARSET_KOREAN = 3,
    KS_PRC_CHARSET_SIMPLIFIED_CHINESE = 25,
    KS_PRC_CHARSET_NOT_SET = 0x40000000,
};

// Selector of KsFontKey::GetInternalFontInfo.  No internal font exists, so
// the selectors carry no meaning and every one answers 0.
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
