// SPDX-License-Identifier: MIT
// Tables of font names as CAD drawings carry them, each row with its
// source: the file names of the Windows core fonts, the CAD stroke fonts
// that have no outline file on other systems, and fonts made for one script.
#ifndef KSFONTMGR_LOOKUP_FONT_NAME_TABLES_H
#define KSFONTMGR_LOOKUP_FONT_NAME_TABLES_H

#include <cstdint>
#include <span>

#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_string.h"

namespace ks::lookup::names {

// Writing systems a stand-in must cover.
enum class Script : uint8_t {
    kLatin,
    kChineseSimplified,
    kChineseTraditional,
    kJapanese,
    kKorean,
    kCjk,  // one of the four, whichever the manager's language names (else simplified Chinese)
    kCyrillic,
    kGreek,
    kArabic,
    kHebrew,
};

// A Windows font file: its name as Windows installs it (lower case, with
// extension), the family and style it holds.
struct FontFileRow {
    const char16_t* file;
    const char16_t* family;
    uint8_t style;  // KS_FONT_ATTR_BOLD | KS_FONT_ATTR_ITALIC
};

// What a stroke font draws, so that a stand-in of the same kind is chosen.
enum class StrokeKind : uint8_t {
    kText,        // proportional text: a plain sans stands in
    kFixedPitch,  // fixed-pitch text: a monospace stands in
    kBigFont,     // CJK big font: a family covering the script stands in
    kSymbols,     // GD&T and other symbols: the symbol font, if it has them
};

// A CAD stroke font: its name without extension and type marker, as its
// CAD system writes it.
struct StrokeFontRow {
    const char16_t* name;
    StrokeKind kind;
    Script script;  // for kBigFont; kLatin otherwise
    const char* source;
};

// A font made for one script (CJK, Cyrillic, Greek, Arabic, Hebrew).
struct ScriptFontRow {
    const char16_t* name;
    Script script;
};

std::span<const FontFileRow> FontFileRows();
std::span<const StrokeFontRow> StrokeFontRows();
std::span<const ScriptFontRow> ScriptFontRows();

// The row of a file name (no folder), compared ignoring case; null if none.
const FontFileRow* FontFileRowOf(const KsString& fileName);
// The row of a stroke font name, ignoring case; a ".shx" extension is
// allowed. Null if none.
const StrokeFontRow* StrokeFontRowOf(const KsString& base);
// The script of a font made for one, or kLatin.
Script ScriptOf(const KsString& base);

// Families known to cover `script`, in order of preference, for systems
// whose font configuration names none.
std::span<const char16_t* const> FamiliesCovering(Script script);
// Characters a family must have to count as covering `script`.
const char16_t* SampleOf(Script script);
// The script of a CJK request for a manager whose Windows language id is
// `languageId`: Chinese, Japanese or Korean by the language, else
// simplified Chinese. Other scripts are returned as they are.
Script ForLanguage(Script script, int32_t languageId);

}  // namespace ks::lookup::names

#endif
