// SPDX-License-Identifier: MIT
#include "lookup/font_name_tables.h"

#include <ft2build.h>
#include FT_TRUETYPE_IDS_H

namespace ks::lookup::names {
namespace {

// No attribute bits: the regular face of its family. A weight sold under its own family name
// counts as regular too, so Arial Black and Segoe UI Semibold are listed with R.
constexpr uint8_t R = 0;
constexpr uint8_t B = KS_FONT_ATTR_BOLD;
constexpr uint8_t I = KS_FONT_ATTR_ITALIC;
// Both bits together, so a mask test for bold matches B and BI alike, while a test for equality
// with B does not match a bold italic row.
constexpr uint8_t BI = KS_FONT_ATTR_BOLD | KS_FONT_ATTR_ITALIC;

// The files Windows installs in its fonts folder, from Microsoft's published
// font lists ("Windows 10 font list" and "Windows 11 font list", Microsoft
// Learn, Typography), with the families and styles they hold. Collections
// are named by their first face.
// clang-format off
constexpr FontFileRow kFontFiles[] = {
    {u"arial.ttf", u"Arial", R},         {u"arialbd.ttf", u"Arial", B},
    {u"ariali.ttf", u"Arial", I},        {u"arialbi.ttf", u"Arial", BI},
    {u"ariblk.ttf", u"Arial Black", R},
    {u"arialn.ttf", u"Arial Narrow", R}, {u"arialnb.ttf", u"Arial Narrow", B},
    {u"arialni.ttf", u"Arial Narrow", I}, {u"arialnbi.ttf", u"Arial Narrow", BI},
    {u"arialuni.ttf", u"Arial Unicode MS", R},
    {u"times.ttf", u"Times New Roman", R}, {u"timesbd.ttf", u"Times New Roman", B},
    {u"timesi.ttf", u"Times New Roman", I}, {u"timesbi.ttf", u"Times New Roman", BI},
    {u"cour.ttf", u"Courier New", R},    {u"courbd.ttf", u"Courier New", B},
    {u"couri.ttf", u"Courier New", I},   {u"courbi.ttf", u"Courier New", BI},
    {u"verdana.ttf", u"Verdana", R},     {u"verdanab.ttf", u"Verdana", B},
    {u"verdanai.ttf", u"Verdana", I},    {u"verdanaz.ttf", u"Verdana", BI},
    {u"tahoma.ttf", u"Tahoma", R},       {u"tahomabd.ttf", u"Tahoma", B},
    {u"calibri.ttf", u"Calibri", R},     {u"calibrib.ttf", u"Calibri", B},
    {u"calibrii.ttf", u"Calibri", I},    {u"calibriz.ttf", u"Calibri", BI},
    {u"calibril.ttf", u"Calibri Light", R}, {u"calibrili.ttf", u"Calibri Light", I},
    {u"cambria.ttc", u"Cambria", R},     {u"cambriab.ttf", u"Cambria", B},
    {u"cambriai.ttf", u"Cambria", I},    {u"cambriaz.ttf", u"Cambria", BI},
    {u"segoeui.ttf", u"Segoe UI", R},    {u"segoeuib.ttf", u"Segoe UI", B},
    {u"segoeuii.ttf", u"Segoe UI", I},   {u"segoeuiz.ttf", u"Segoe UI", BI},
    {u"segoeuil.ttf", u"Segoe UI Light", R}, {u"seguisb.ttf", u"Segoe UI Semibold", R},
    {u"georgia.ttf", u"Georgia", R},     {u"georgiab.ttf", u"Georgia", B},
    {u"georgiai.ttf", u"Georgia", I},    {u"georgiaz.ttf", u"Georgia", BI},
    {u"trebuc.ttf", u"Trebuchet MS", R}, {u"trebucbd.ttf", u"Trebuchet MS", B},
    {u"trebucit.ttf", u"Trebuchet MS", I}, {u"trebucbi.ttf", u"Trebuchet MS", BI},
    {u"consola.ttf", u"Consolas", R},    {u"consolab.ttf", u"Consolas", B},
    {u"consolai.ttf", u"Consolas", I},   {u"consolaz.ttf", u"Consolas", BI},
    {u"pala.ttf", u"Palatino Linotype", R}, {u"palab.ttf", u"Palatino Linotype", B},
    {u"palai.ttf", u"Palatino Linotype", I}, {u"palabi.ttf", u"Palatino Linotype", BI},
    {u"bookos.ttf", u"Bookman Old Style", R}, {u"bookosb.ttf", u"Bookman Old Style", B},
    {u"bookosi.ttf", u"Bookman Old Style", I}, {u"bookosbi.ttf", u"Bookman Old Style", BI},
    {u"comic.ttf", u"Comic Sans MS", R}, {u"comicbd.ttf", u"Comic Sans MS", B},
    {u"impact.ttf", u"Impact", R},       {u"lucon.ttf", u"Lucida Console", R},
    {u"l_10646.ttf", u"Lucida Sans Unicode", R}, {u"micross.ttf", u"Microsoft Sans Serif", R},
    {u"gothic.ttf", u"Century Gothic", R}, {u"century.ttf", u"Century", R},
    {u"symbol.ttf", u"Symbol", R},       {u"wingding.ttf", u"Wingdings", R},
    {u"simsun.ttc", u"SimSun", R},       {u"simhei.ttf", u"SimHei", R},
    {u"simkai.ttf", u"KaiTi", R},        {u"simfang.ttf", u"FangSong", R},
    {u"msyh.ttc", u"Microsoft YaHei", R}, {u"msyhbd.ttc", u"Microsoft YaHei", B},
    {u"msjh.ttc", u"Microsoft JhengHei", R}, {u"msjhbd.ttc", u"Microsoft JhengHei", B},
    {u"mingliu.ttc", u"MingLiU", R},     {u"kaiu.ttf", u"DFKai-SB", R},
    {u"msgothic.ttc", u"MS Gothic", R},  {u"msmincho.ttc", u"MS Mincho", R},
    {u"meiryo.ttc", u"Meiryo", R},       {u"meiryob.ttc", u"Meiryo", B},
    {u"yugothr.ttc", u"Yu Gothic", R},   {u"yugothb.ttc", u"Yu Gothic", B},
    {u"batang.ttc", u"Batang", R},       {u"gulim.ttc", u"Gulim", R},
    {u"malgun.ttf", u"Malgun Gothic", R}, {u"malgunbd.ttf", u"Malgun Gothic", B},
};
// clang-format on

// Where the stroke fonts are listed.
#define KS_AUTOCAD "AutoCAD Help, \"SHX fonts\" (the fonts AutoCAD installs)"
// The source column says only where a name is listed; kind and script are set row by row. That is
// why gbenor and gbeitc cite this page and are still Latin text fonts, not big fonts.
#define KS_AUTOCAD_ASIAN "AutoCAD Help, \"Asian big fonts\""
#define KS_AUTOCAD_MECH "AutoCAD Mechanical Help, GD&T symbol fonts"
#define KS_CATIA "CATIA V5 Drafting, stroke font codes"
#define KS_NX "Siemens NX, the fonts of UGII_BASE_DIR/ugii/ugfonts"
// The source macros serve kStrokeFonts alone and are undefined right after it. A new source needs
// its #define here and its #undef there, and must expand to a string literal, with inner quotes
// escaped as above.
#define KS_CREO "PTC Creo Help, \"About text fonts\""

// clang-format off
constexpr StrokeFontRow kStrokeFonts[] = {
    {u"txt",      StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"monotxt",  StrokeKind::kFixedPitch, Script::kLatin, KS_AUTOCAD},
    {u"simplex",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"romans",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"romand",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"romanc",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"romant",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"complex",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"italic",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"italicc",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"italict",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"scripts",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"scriptc",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"gothice",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"gothicg",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"gothici",  StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"greeks",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"greekc",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"cyrillic", StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"cyriltlc", StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"isocp",    StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"isocp2",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"isocp3",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"isoct",    StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"isoct2",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"isoct3",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD},
    {u"syastro",  StrokeKind::kSymbols,    Script::kLatin, KS_AUTOCAD},
    {u"symap",    StrokeKind::kSymbols,    Script::kLatin, KS_AUTOCAD},
    {u"symath",   StrokeKind::kSymbols,    Script::kLatin, KS_AUTOCAD},
    {u"symeteo",  StrokeKind::kSymbols,    Script::kLatin, KS_AUTOCAD},
    {u"symusic",  StrokeKind::kSymbols,    Script::kLatin, KS_AUTOCAD},
    {u"gdt",      StrokeKind::kSymbols,    Script::kLatin, KS_AUTOCAD_MECH},
    {u"amgdt",    StrokeKind::kSymbols,    Script::kLatin, KS_AUTOCAD_MECH},
    {u"bigfont",  StrokeKind::kBigFont,    Script::kJapanese, KS_AUTOCAD_ASIAN},
    {u"extfont",  StrokeKind::kBigFont,    Script::kJapanese, KS_AUTOCAD_ASIAN},
    {u"extfont2", StrokeKind::kBigFont,    Script::kJapanese, KS_AUTOCAD_ASIAN},
    {u"gbcbig",   StrokeKind::kBigFont,    Script::kChineseSimplified, KS_AUTOCAD_ASIAN},
    {u"gbenor",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD_ASIAN},
    {u"gbeitc",   StrokeKind::kText,       Script::kLatin, KS_AUTOCAD_ASIAN},
    {u"chineset", StrokeKind::kBigFont,    Script::kChineseTraditional, KS_AUTOCAD_ASIAN},
    {u"whgtxt",   StrokeKind::kBigFont,    Script::kKorean, KS_AUTOCAD_ASIAN},
    {u"whgdtxt",  StrokeKind::kBigFont,    Script::kKorean, KS_AUTOCAD_ASIAN},
    {u"whtgtxt",  StrokeKind::kBigFont,    Script::kKorean, KS_AUTOCAD_ASIAN},
    {u"whtmtxt",  StrokeKind::kBigFont,    Script::kKorean, KS_AUTOCAD_ASIAN},
    // CATIA's font codes; ROM and SSS are sans text, the SYM codes symbols.
    {u"GOTH", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"LINE", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"ROM1", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"ROM2", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"ROM3", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"SSS1", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"SSS2", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"SSS3", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"SSS4", StrokeKind::kText,    Script::kLatin, KS_CATIA},
    {u"SYM1", StrokeKind::kSymbols, Script::kLatin, KS_CATIA},
    {u"SYM2", StrokeKind::kSymbols, Script::kLatin, KS_CATIA},
    {u"SYM3", StrokeKind::kSymbols, Script::kLatin, KS_CATIA},
    {u"SYM4", StrokeKind::kSymbols, Script::kLatin, KS_CATIA},
    {u"KANJ", StrokeKind::kBigFont, Script::kJapanese, KS_CATIA},
    {u"KOHG", StrokeKind::kBigFont, Script::kKorean, KS_CATIA},
    {u"SICH", StrokeKind::kBigFont, Script::kChineseSimplified, KS_CATIA},
    {u"TRCH", StrokeKind::kBigFont, Script::kChineseTraditional, KS_CATIA},
    // NX's stroke fonts.
    {u"blockfont",  StrokeKind::kText,       Script::kLatin, KS_NX},
    {u"leroy",      StrokeKind::kText,       Script::kLatin, KS_NX},
    {u"iso_font",   StrokeKind::kText,       Script::kLatin, KS_NX},
    {u"slimfont",   StrokeKind::kText,       Script::kLatin, KS_NX},
    {u"fastfont",   StrokeKind::kText,       Script::kLatin, KS_NX},
    {u"computer",   StrokeKind::kFixedPitch, Script::kLatin, KS_NX},
    {u"chinesef",   StrokeKind::kBigFont,    Script::kChineseSimplified, KS_NX},
    {u"kanji",      StrokeKind::kBigFont,    Script::kJapanese, KS_NX},
    {u"korean",     StrokeKind::kBigFont,    Script::kKorean, KS_NX},
    // Creo's stroke fonts ("font" is its default).
    {u"font",       StrokeKind::kText,       Script::kLatin, KS_CREO},
    {u"cal_alf",    StrokeKind::kText,       Script::kLatin, KS_CREO},
    {u"isofont",    StrokeKind::kText,       Script::kLatin, KS_CREO},
    {u"filled",     StrokeKind::kText,       Script::kLatin, KS_CREO},
    {u"ascii",      StrokeKind::kFixedPitch, Script::kLatin, KS_CREO},
};
// clang-format on
#undef KS_AUTOCAD
#undef KS_AUTOCAD_ASIAN
#undef KS_AUTOCAD_MECH
#undef KS_CATIA
#undef KS_NX
#undef KS_CREO

// Fonts of one script that Windows installs (Microsoft's font lists as
// above) and the Windows 3.1 code-page names that its registry still
// substitutes (HKLM\...\FontSubstitutes: "Arial Cyr", "Arial Greek").
constexpr ScriptFontRow kScriptFonts[] = {
    {u"SimSun", Script::kChineseSimplified},
    {u"NSimSun", Script::kChineseSimplified},
    {u"SimHei", Script::kChineseSimplified},
    {u"KaiTi", Script::kChineseSimplified},
    {u"FangSong", Script::kChineseSimplified},
    {u"Microsoft YaHei", Script::kChineseSimplified},
    {u"DengXian", Script::kChineseSimplified},
    {u"MingLiU", Script::kChineseTraditional},
    {u"PMingLiU", Script::kChineseTraditional},
    {u"Microsoft JhengHei", Script::kChineseTraditional},
    {u"DFKai-SB", Script::kChineseTraditional},
    {u"MS Gothic", Script::kJapanese},
    {u"MS PGothic", Script::kJapanese},
    {u"MS UI Gothic", Script::kJapanese},
    {u"MS Mincho", Script::kJapanese},
    {u"MS PMincho", Script::kJapanese},
    {u"Meiryo", Script::kJapanese},
    {u"Yu Gothic", Script::kJapanese},
    {u"Yu Mincho", Script::kJapanese},
    {u"Batang", Script::kKorean},
    {u"BatangChe", Script::kKorean},
    {u"Gulim", Script::kKorean},
    {u"GulimChe", Script::kKorean},
    {u"Dotum", Script::kKorean},
    {u"Gungsuh", Script::kKorean},
    {u"Malgun Gothic", Script::kKorean},
    {u"Arial Cyr", Script::kCyrillic},
    {u"Times New Roman Cyr", Script::kCyrillic},
    {u"Courier New Cyr", Script::kCyrillic},
    {u"Arial Greek", Script::kGreek},
    {u"Times New Roman Greek", Script::kGreek},
    {u"Courier New Greek", Script::kGreek},
    {u"Arabic Typesetting", Script::kArabic},
    {u"Simplified Arabic", Script::kArabic},
    {u"Traditional Arabic", Script::kArabic},
    {u"Sakkal Majalla", Script::kArabic},
    {u"Andalus", Script::kArabic},
    {u"David", Script::kHebrew},
    {u"Miriam", Script::kHebrew},
    {u"FrankRuehl", Script::kHebrew},
    {u"Narkisim", Script::kHebrew},
    {u"Gisha", Script::kHebrew},
    {u"Aharoni", Script::kHebrew},
};

// Free families of each script as Debian packages them (fonts-wqy-microhei,
// fonts-wqy-zenhei, fonts-arphic-*, fonts-vlgothic, fonts-ipafont,
// fonts-takao, fonts-nanum, fonts-unfonts-core, fonts-noto-cjk,
// fonts-dejavu, fonts-freefont, fonts-kacst, fonts-culmus), for systems
// whose font configuration lists none.
constexpr const char16_t* kSimplified[] = {u"WenQuanYi Micro Hei", u"WenQuanYi Zen Hei", u"Noto Sans CJK SC",
                                           u"Source Han Sans SC",  u"AR PL UMing CN",    u"AR PL UKai CN"};
// The two WenQuanYi families that open the simplified list close this one, so a caller that walks
// the list from the front meets the families made for traditional forms first. The same family may
// stand in several lists; within one list each name appears once.
constexpr const char16_t* kTraditional[] = {u"Noto Sans CJK TC",  u"Source Han Sans TC",
                                            u"AR PL UMing TW",    u"AR PL UKai TW",
                                            u"WenQuanYi Zen Hei", u"WenQuanYi Micro Hei"};
// The families named for Japanese come first and the shared WenQuanYi Micro Hei last, as in the
// Korean list below.
constexpr const char16_t* kJapanese[] = {u"VL Gothic",          u"IPAGothic",        u"IPAexGothic",
                                         u"TakaoGothic",        u"Noto Sans CJK JP", u"Source Han Sans JP",
                                         u"WenQuanYi Micro Hei"};
constexpr const char16_t* kKorean[] = {u"NanumGothic", u"UnDotum", u"Noto Sans CJK KR", u"Source Han Sans KR",
                                       u"WenQuanYi Micro Hei"};
// One list serves both Cyrillic and Greek, so a family added here has to cover both alphabets.
constexpr const char16_t* kCyrillicGreek[] = {u"DejaVu Sans", u"Liberation Sans", u"Arimo", u"Noto Sans",
                                              u"FreeSans"};
constexpr const char16_t* kArabicFamilies[] = {u"Noto Sans Arabic", u"DejaVu Sans", u"KacstOne", u"FreeSans"};
// DejaVu Sans and FreeSans also stand in the Arabic list; the first and third names are what sets
// the two apart.
constexpr const char16_t* kHebrewFamilies[] = {u"Noto Sans Hebrew", u"DejaVu Sans", u"Nachlieli CLM",
                                               u"FreeSans"};

// One search for all three tables: the member pointer picks the text column to compare, since that
// column is called file in one row type and name in the others. Row is deduced from the span, so
// callers pass the result of the Rows functions; a bare array would not convert during deduction.
// The scan is linear and ignores case, and the first match wins, so a second row with the same
// name would never be found.
template <typename Row>
const Row* FindRow(std::span<const Row> rows, const KsString& key, const char16_t* Row::*field) {
    // An empty key gives null without a scan, so the callers need no test of their own for a
    // missing name.
    if (key.IsEmpty()) return nullptr;
    for (const Row& row : rows) {
        // The loop variable is a reference, so this is the address of the row in the table itself.
        // The tables have static storage, so the pointer stays valid for the whole run and the
        // caller must not free it.
        if (key.CompareNoCase(row.*field) == 0) return &row;
    }
    return nullptr;
}

}  // namespace

// The span takes its length from the array, so a row added to the table is picked up here and in
// the searches without a count to adjust.
std::span<const FontFileRow> FontFileRows() { return kFontFiles; }
std::span<const StrokeFontRow> StrokeFontRows() { return kStrokeFonts; }
std::span<const ScriptFontRow> ScriptFontRows() { return kScriptFonts; }

// Expects the bare file name with its extension: "ARIALBD.TTF" finds the bold row of Arial, while
// "arialbd" or a name with a folder in front gives null. For a collection the row names only its
// first face.
const FontFileRow* FontFileRowOf(const KsString& fileName) {
    return FindRow(FontFileRows(), fileName, &FontFileRow::file);
}

// Accepts a stroke font's name with or without its .shx ending. The ending is cut from a copy, so
// the caller's string keeps it. Other endings are not cut, and such a name gives null. All the
// systems' fonts share one list, so the answer does not depend on which program a drawing came
// from: "rom1.shx" finds the CATIA row ROM1.
const StrokeFontRow* StrokeFontRowOf(const KsString& base) {
    KsString name = base;
    // "ROMANS.SHX" has 10 characters and ends in .shx in any case, so the first 6 are kept and
    // "ROMANS" matches the row romans. The test is for more than 4, so a name that is just ".shx"
    // stays whole and is looked up as it is.
    if (name.Length() > 4 && name.Right(4).CompareNoCase(u".shx") == 0)
        name = name.Left(int(name.Length()) - 4);
    return FindRow(StrokeFontRows(), name, &StrokeFontRow::name);
}

// Tells the script from the font's name alone; no font file is opened. The whole name has to
// match: "Arial Cyr" gives Cyrillic, but "Arial" is not in the table and gives Latin.
Script ScriptOf(const KsString& base) {
    const ScriptFontRow* row = FindRow(ScriptFontRows(), base, &ScriptFontRow::name);
    // kLatin doubles as the answer for an unknown or empty name. No row of the table carries it,
    // so a caller can read it as "not listed" but can't tell a known Latin font from an unknown
    // one.
    return row ? row->script : Script::kLatin;
}

// The returned span views a static list and may be kept. The lists differ in length, so go by the
// span's size; no null pointer ends them.
std::span<const char16_t* const> FamiliesCovering(Script script) {
    switch (script) {
        case Script::kChineseSimplified:
        // Chinese, Japanese or Korean not yet told apart is treated as simplified Chinese. Callers
        // that know the language should pass the script through ForLanguage first, which turns
        // kCjk into one of the four exact scripts.
        case Script::kCjk:
            return kSimplified;
        case Script::kChineseTraditional:
            return kTraditional;
        case Script::kJapanese:
            return kJapanese;
        case Script::kKorean:
            return kKorean;
        case Script::kCyrillic:
        case Script::kGreek:
            return kCyrillicGreek;
        case Script::kArabic:
            return kArabicFamilies;
        case Script::kHebrew:
            return kHebrewFamilies;
        // Latin has no list. The switch has no default label, so a compiler that warns about
        // unhandled enumerators can point here when a script is added.
        case Script::kLatin:
            break;
    }
    // An empty span, so a loop over it simply does nothing. A value outside the enumeration ends
    // up here too.
    return {};
}

// A short text in the script, never null and never empty. The characters are written as escapes,
// so the strings don't depend on the encoding the compiler assumes for this source.
const char16_t* SampleOf(Script script) {
    switch (script) {
        case Script::kChineseSimplified:
        case Script::kCjk:
            // Only the middle character differs from the traditional sample: U+6C49 here, U+6F22
            // there. The outer two are common to both, so they can't tell a simplified font from a
            // traditional one.
            return u"\u4E2D\u6C49\u5B57";  // 中汉字
        case Script::kChineseTraditional:
            return u"\u4E2D\u6F22\u5B57";  // 中漢字
        case Script::kJapanese:
            // One hiragana, one katakana and one Han character. The last is also in the
            // traditional Chinese sample, so it is the two kana that make this text Japanese.
            return u"\u3042\u30A2\u6F22";  // あア漢
        case Script::kKorean:
            // Two precomposed Hangul syllables, not the separate letters they are made of.
            return u"\uD55C\uAE00";  // 한글
        case Script::kCyrillic:
            return u"\u0416\u044F";  // Жя
        case Script::kGreek:
            return u"\u03A9\u03B1\u03C9";  // Ωαω
        case Script::kArabic:
            // The letters alef, beh and lam, in their nominal forms; joining them is left to
            // whatever shapes the text.
            return u"\u0627\u0628\u0644";
        case Script::kHebrew:
            // The letters alef, bet and shin.
            return u"\u05D0\u05D1\u05E9";
        case Script::kLatin:
            break;
    }
    // The first and last letters of both cases. Latin leaves the switch to get here, as would a
    // value outside the enumeration.
    return u"AZaz";
}

// Narrows kCjk to one script by the Windows language id. The tables above give no row kCjk, so
// that value comes from the caller; the result is never kCjk.
Script ForLanguage(Script script, int32_t languageId) {
    // A script that is already exact wins over the language: a font listed as Korean stays Korean
    // on a Japanese system.
    if (script != Script::kCjk) return script;
    // The low ten bits of a Windows language id are its primary language.
    constexpr int32_t kPrimaryMask = 0x3FF;
    // The mask drops the country part, so every variant of a language compares equal: Japanese
    // 0x0411 becomes 0x11 and Korean 0x0412 becomes 0x12. An unset id of -1 becomes 0x3FF, which
    // matches neither.
    const int32_t primary = languageId & kPrimaryMask;
    if (primary == (TT_MS_LANGID_JAPANESE_JAPAN & kPrimaryMask)) return Script::kJapanese;
    // Chinese can't be settled the same way: Taiwan is 0x0404 and mainland China 0x0804, and both
    // reduce to 0x04. The test that follows therefore compares whole ids.
    if (primary == (TT_MS_LANGID_KOREAN_KOREA & kPrimaryMask)) return Script::kKorean;
    // Taiwan, Hong Kong and Macao write the traditional forms.
    if (languageId == TT_MS_LANGID_CHINESE_TAIWAN || languageId == TT_MS_LANGID_CHINESE_HONG_KONG ||
        languageId == TT_MS_LANGID_CHINESE_MACAO)
        return Script::kChineseTraditional;
    // The answer for everything else: mainland China and Singapore, an id of -1, and languages
    // that have nothing to do with Chinese, such as English. It agrees with FamiliesCovering and
    // SampleOf, which treat kCjk as simplified Chinese, so change the three together.
    return Script::kChineseSimplified;
}

}  // namespace ks::lookup::names
