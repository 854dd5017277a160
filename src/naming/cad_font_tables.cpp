// SPDX-License-Identifier: MIT
// The built-in CAD font tables: data only, one row per line, in the order
// they are searched.
#include "naming/cad_font_tables.h"

#include <cstddef>

#include "ksfontmgr/font_types.h"

namespace ks::naming {

namespace {

// Name, character set, ascent, ascent more, descent, reference height,
// fixed width, full-width characters count the ascent.
const KsCatiaFontRow kCatiaFonts[] = {
    {u"GOTH", 0, 42, 8, 14, 42, 40, false},  {u"KANJ", 1, 60, 0, 1, 56, 44, true},
    {u"KOHG", 3, 56, 0, 4, 56, 56, true},    {u"LINE", 0, 60, 11, 21, 46, 60, false},
    {u"ROM1", 0, 42, 8, 16, 42, 40, false},  {u"ROM2", 0, 42, 8, 16, 42, 40, false},
    {u"ROM3", 0, 42, 8, 14, 42, 40, false},  {u"SICH", 25, 100, 0, 2, 90, 56, true},
    {u"SSS1", 0, 60, 26, 26, 60, 44, false}, {u"SSS2", 0, 75, 0, 20, 70, 66, false},
    {u"SSS3", 0, 14, 0, 4, 14, 8, false},    {u"SSS4", 0, 62, 24, 23, 62, 60, false},
    {u"SYM1", 0, 60, 15, 16, 60, 44, false}, {u"SYM2", 0, 60, 6, 16, 60, 60, false},
    {u"SYM3", 0, 60, 0, 16, 60, 60, false},  {u"SYM4", 0, 60, 4, 8, 60, 44, false},
    {u"TRCH", 2, 17, 1, 1, 16, 16, true},
};

// Searched after the CATIA table.
const KsCatiaFontRow kCatiaRelatedFonts[] = {
    {u"Monospac821 BT", 0, 1972, 0, 483, 1421, 1230, false},
    {u"CATIA Symbols", 0, 2218, 0, 745, 1511, 0, false},
};

// Name, character set, ascent, descent, reference height.
const KsCreoFontRow kCreoFonts[] = {
    {u"TTF_DEFAULT_CREO", 0, 12, 4, 12},
};

// Name, character set, line spacing, character spacing, ascent, descent,
// reference height, fixed width.
const KsUgFontRow kUgFonts[] = {
    {u"alien", 0, 0.5, 0, 96, 31, 63, 95},
    {u"aurora", 0, 1.3, 0.125, 106, 21, 106, 0},
    {u"aurora_lt", 0, 0.4, 0.15, 106, 21, 106, 0},
    {u"ballfont", 0, 0.5, 0.1, 96, 31, 95, 95},
    {u"barcode", 0, 0.375, 0.1, 108, 19, 108, 34},
    {u"blackfont", 0, 1, 0.25, 96, 31, 96, 0},
    {u"blockfont", 0, 0.5, 0.1, 96, 31, 95, 95},
    {u"blockfont_v1", 0, 0.5, 0.1, 98, 29, 98, 98},
    {u"blockfont_v2", 0, 0.5, 0.1, 98, 29, 98, 98},
    {u"blockmod1", 0, 0.5, 0.001, 96, 31, 95, 0},
    {u"blockslant", 0, 0.5, 0.1, 94, 31, 93, 127},
    {u"blockvar", 0, 0.5, 0.2, 96, 31, 95, 0},
    {u"cadds4", 0, 0.5, 0.08, 96, 31, 95, 76},
    {u"chinesef", 25, 0.5, 0.1, 127, 0, 126, 127},
    {u"chinesef_fs", KS_PRC_CHARSET_NOT_SET, 0.5, 0.1, 6584, 1607, 4925, 7628},
    {u"chinesef_ht_filled", KS_PRC_CHARSET_NOT_SET, 0.5, 0, 6767, 1424, 4986, 8304},
    {u"chinesef_kt", KS_PRC_CHARSET_NOT_SET, 0.5, 0.1, 127, 0, 126, 127},
    {u"chineset", 2, 0.5, 0.1, 127, 0, 126, 127},
    {u"clarendon", 0, 0.625, 0.3125, 80, 22, 80, 127},
    {u"computer", 0, 0.5, 0.1, 96, 31, 95, 95},
    {u"cyrillic-hershey", KS_PRC_CHARSET_NOT_SET, 0.5, 0, 6144, 2047, 6093, 0},
    {u"cyrillic", 0, 0.2, 0.1, 98, 29, 81, 0},
    {u"cyrillicf", 0, 0.5, 0.2, 91, 36, 86, 54},
    {u"fastfont", 0, 0.5, 0.1, 95, 32, 95, 95},
    {u"full_leroy", 0, 0.6, 0.3, 96, 31, 96, 0},
    {u"futura", 0, 0.5, 0.084, 97, 30, 84, 0},
    {u"ge_font5", 0, 0.4, 0.3, 64, 21, 63, 0},
    {u"ge_font6", 0, 0.4, 0.05, 95, 32, 95, 100},
    {u"greek", KS_PRC_CHARSET_NOT_SET, 0.2, 0.1, 13423, 2960, 0, 0},
    {u"greekfont", 0, 0.25, 0.05, 105, 22, 100, 106},
    {u"helios", 0, 0.5, 0.25, 99, 28, 94, 0},
    {u"helios_con_lt", 0, 0.5, 0.3, 91, 36, 86, 0},
    {u"helvet", 0, 0.5, 0.25, 99, 28, 94, 0},
    {u"hershey-plain", KS_PRC_CHARSET_NOT_SET, 0.5, 0, 6144, 2047, 6093, 0},
    {u"hershey-sans", KS_PRC_CHARSET_NOT_SET, 0.5, 0, 6144, 2047, 6093, 0},
    {u"hiragana", 0, 0.5, 0.1, 102, 25, 67, 0},
    {u"ideas_century", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_din", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_greek", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_helvetica", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_iges1001", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_iges1002", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_iges1003", 0, 1, 0.1, 21, 8, 20, 21},
    {u"ideas_iso", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_kanji", 1, 1, 0.1, 930, 300, 930, 0},
    {u"ideas_korean", 3, 1, 0.1, 2910, 970, 2910, 0},
    {u"ideas_light", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_military", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_new_iges1001", 0, 1, 0.1, 21, 7, 21, 21},
    {u"ideas_new_iges1003", 0, 1, 0.1, 21, 8, 20, 21},
    {u"ideas_prc", 0, 1, 0.1, 3030, 210, 3030, 0},
    {u"ideas_roc", 0, 1, 0.1, 3030, 210, 3030, 0},
    {u"ideas_simplex", 0, 1, 0.1, 21, 7, 21, 21},
    {u"iso-1", KS_PRC_CHARSET_NOT_SET, 0.6, 0.27, 95, 32, 95, 0},
    {u"iso_font", 0, 0.6, 0.27, 95, 32, 95, 0},
    {u"kanji", 1, 0.5, 0.1, 96, 31, 83, 95},
    {u"kanji2", 1, 1, 0.1, 96, 31, 83, 95},
    {u"korean", 3, 0.5, 0.01, 96, 31, 95, 94},
    {u"ko_bok", 3, 1.125, 0.1, 81, 46, 81, 0},
    {u"latin_extended", KS_PRC_CHARSET_NOT_SET, 0.6, 0.27, 95, 32, 95, 0},
    {u"lcd", 0, 0.5, 0.1, 96, 31, 80, 95},
    {u"lcd_solid", 0, 0.5, 0.1, 96, 31, 80, 95},
    {u"leroy", 0, 0.5, 0.1, 96, 31, 94, 95},
    {u"leroy_v2", 0, 0.5, 0.1, 96, 31, 94, 95},
    {u"leroyv", 0, 0.5, 0.1, 96, 31, 94, 95},
    {u"leroyv2", 0, 0.5, 0.1, 96, 31, 94, 95},
    {u"lubalin", 0, 0.5, 0.125, 93, 24, 89, 0},
    {u"lubalins", 0, 0.5, 0.08, 93, 24, 89, 0},
    {u"mdcfont", 0, 0.5, 0.15, 55, 10, 51, 0},
    {u"mdcfont2", 0, 0.5, 0.3626, 55, 10, 51, 0},
    {u"mdcsolid", 0, 0.5, 0.25, 61, 15, 61, 0},
    {u"oldenglish", 0, 1.125, 0.1, 95, 32, 95, 0},
    {u"poster", 0, 0.5, 0, 95, 32, 95, 95},
    {u"pwfont", 0, 1, 0.1, 96, 31, 95, 96},
    {u"raster", 0, 0.5, 0.3, 111, 16, 111, 79},
    {u"schemfont", 0, 0.5, 0.5, 95, 32, 94, 95},
    {u"script", 0, 1.125, 0.1, 81, 46, 81, 0},
    {u"section_font", 0, 1, 0.125, 98, 29, 89, 85},
    {u"slimfont", 0, 0.75, 0.1875, 95, 32, 93, 0},
    {u"spocfont", 0, 0.5, 0.1, 96, 31, 96, 94},
};

// Serves all the row types, which share only a `name` field. The row count is deduced from the
// array, so a table can grow without a change here; a pointer in place of the array would not
// compile. The result points into constant data that lives as long as the program: callers neither
// free it nor need to copy it.
template <class Row, size_t N>
const Row* FindRow(const Row (&table)[N], const KsString& name) {
    // A plain scan from the top, so of two rows with one name the first would hide the second. The
    // comparison is exact and covers the whole name: "rom1" does not find "ROM1", and "ROM1
    // (font)" finds nothing until the marker is cut off. No sorting is assumed, and kUgFonts is
    // indeed not sorted: "cyrillic-hershey" stands before "cyrillic".
    for (const Row& row : table)
        if (name.Compare(row.name) == 0) return &row;
    // An empty name ends here too, as no row has one.
    return nullptr;
}

}  // namespace

// Gives metrics for the CATIA codes and the related fonts alike, so a row returned here does not
// prove that the name is a code; IsCatiaCode answers that.
const KsCatiaFontRow* FindCatiaFontRow(const KsString& name) {
    const KsCatiaFontRow* row = FindRow(kCatiaFonts, name);
    // Reached only when the first table has no such name. "CATIA Symbols" fails against all 17
    // codes and is then found as the second related row. A name put in both tables would take its
    // metrics from the first.
    return row ? row : FindRow(kCatiaRelatedFonts, name);
}

// Leaves the related fonts out on purpose of the suffix rule: NameWithSuffix marks a code "
// (font)" and other unmarked names " (ps)". "Monospac821 BT" has metrics but is no code, so it
// becomes "Monospac821 BT (ps)". Moving a row between the two tables therefore changes the name
// its family is looked up under, not just its metrics.
bool IsCatiaCode(const KsString& name) { return FindRow(kCatiaFonts, name) != nullptr; }

// The table has a single row, so the result is null for any name but "TTF_DEFAULT_CREO". The same
// text is spelled out as kCreoDefaultName in the naming header; the two must stay equal, or the
// name would keep its type and lose its metrics.
const KsCreoFontRow* FindCreoFontRow(const KsString& name) { return FindRow(kCreoFonts, name); }

// The rows are written in lower case and matched with case, so "Alien" gives null where "alien"
// gives a row. The name must come without its marker, as "alien (fnx)" matches nothing. Variants
// are rows of their own: "aurora_lt" does not fall back to "aurora", and an unlisted variant gives
// null.
const KsUgFontRow* FindUgFontRow(const KsString& name) { return FindRow(kUgFonts, name); }

}  // namespace ks::naming
