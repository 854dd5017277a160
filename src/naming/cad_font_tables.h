// SPDX-License-Identifier: MIT
// Built-in metrics of CAD fonts that are rarely installed: CATIA stroke
// fonts, the Creo default font, UG/NX and I-DEAS fonts.
#ifndef KSFONTMGR_NAMING_CAD_FONT_TABLES_H
#define KSFONTMGR_NAMING_CAD_FONT_TABLES_H

#include <cstdint>

#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_string.h"

namespace ks::naming {

struct KsCatiaFontRow {
    const char16_t* name;
    int32_t charSet;  // EPRCCharSet
    uint16_t ascent;
    uint16_t ascentMore;
    uint16_t descent;
    uint16_t referenceHeight;
    uint16_t fixedWidth;
    bool fullWidthAsAscent;
};

struct KsCreoFontRow {
    const char16_t* name;
    int32_t charSet;  // EPRCCharSet
    uint16_t ascent;
    uint16_t descent;
    uint16_t referenceHeight;
};

struct KsUgFontRow {
    const char16_t* name;
    int32_t charSet;  // EPRCCharSet
    float lineSpacing;
    float charSpacing;
    uint16_t ascent;
    uint16_t descent;
    uint16_t referenceHeight;
    uint16_t fixedWidth;
};

// Each gives the first row whose name equals `name` exactly, or null. The
// CATIA search covers the CATIA table, then "Monospac821 BT" and
// "CATIA Symbols".
const KsCatiaFontRow* FindCatiaFontRow(const KsString& name);
// Whether `name` is a CATIA font code ("GOTH", "ROM1", ...): a row of the
// CATIA table itself.
bool IsCatiaCode(const KsString& name);
const KsCreoFontRow* FindCreoFontRow(const KsString& name);
const KsUgFontRow* FindUgFontRow(const KsString& name);

}  // namespace ks::naming

#endif
