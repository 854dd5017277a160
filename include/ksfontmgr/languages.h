// SPDX-License-Identifier: MIT
// The languages the library knows: the Windows language identifiers in
// which it reads localized family names, and the locale names it maps to
// them. FontLibCreateFontMgr takes its language from the locale environment
// (the first non-empty of LC_ALL, LC_MESSAGES and LANG) through this table;
// a host that wants another language sets that locale before creating the
// manager.
#ifndef KSFONTMGR_LANGUAGES_H
#define KSFONTMGR_LANGUAGES_H

#include "export.h"

// FontLibGetLanguageCount
//
// Return:
//   The number of locales in the table (each with its language identifier);
//   at least 1. Needs no manager.
KSFONTMGR_API int FontLibGetLanguageCount();

// FontLibGetLanguage
//
// Reads one row of the table.
//
// Input:
//   index   0 to FontLibGetLanguageCount() - 1. For each language the row of
//           its primary locale (the one a locale of another territory falls
//           back to) comes before its other rows.
//
// Output:
//   id      The Windows language identifier, e.g. 1031.
//   locale  The locale name without encoding, e.g. "de_DE": a static string.
//           Either pointer may be null.
//
// Return:
//   False, and nothing written, when `index` is out of range. Needs no
//   manager.
KSFONTMGR_API bool FontLibGetLanguage(int index, int* id, const char** locale);

// FontLibGetLanguageIdOfLocale
//
// Input:
//   locale  A locale name as in LANG: "de_DE", "de_DE.UTF-8", "de_AT@euro" or
//           a bare language "de". May be null.
//
// Return:
//   The identifier the manager would use for that locale: the row of the
//   language and territory, else the primary row of the language. 0 when the
//   table knows neither (the manager then uses 1033, US English). Needs no
//   manager.
KSFONTMGR_API int FontLibGetLanguageIdOfLocale(const char* locale);

#endif
