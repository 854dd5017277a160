// SPDX-License-Identifier: MIT
// The name rules of CAD font names: type markers such as " (ps)" or
// "(creofnx)", the suffixes that mark family names by type, and the names
// written into rich text.
#ifndef KSFONTMGR_NAMING_FONT_NAMING_H
#define KSFONTMGR_NAMING_FONT_NAMING_H

#include <cstddef>

#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_string.h"

namespace ks::naming {

inline constexpr const char16_t* kSymbolsName = u"TTF SYMBOLS";
inline constexpr const char16_t* kUnknownName = u"TTF UNKNOWN";
inline constexpr const char16_t* kCreoDefaultName = u"TTF_DEFAULT_CREO";
inline constexpr const char16_t* kDefaultSymbolFontName = u"Dozuri RAV";

// Cuts the first type marker (case-sensitive) off `name` and returns its
// type: 0 without a marker, -1 for an empty name.
EFontType TypeFromName(KsString& name);
// The same for a text that stays as it is: `baseLength` receives the number
// of units before the marker (all of them without one).
EFontType TypeOfText(const char16_t* text, size_t& baseLength);

// Appends the marker of `type` (" (font)", " (ps)", " (fnx)") unless `name`
// is exactly the symbol font name.
void SuffixByType(int type, KsString& name, const KsString& symbolFontName);

// Normalises a CAD name to the form families are registered under and
// returns its type; names without a marker are CATIA codes or PostScript.
EFontType NameWithSuffix(KsString& name, const KsString& symbolFontName);

// The name as rich text writes it: "TTF UNKNOWN" for no name, TrueType
// names marked " (TrueType)".
void RichTextName(KsString& name);

// Whether `name` is "Dozuri RAV", ignoring case.
bool IsSymbolFontName(const KsString& name);

}  // namespace ks::naming

#endif
