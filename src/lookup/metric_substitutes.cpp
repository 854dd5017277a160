// SPDX-License-Identifier: MIT
#include "lookup/metric_substitutes.h"

namespace ks::lookup::substitutes {
namespace {

// Sources of the pairings. Each candidate family is drawn to the advance
// widths of the font it stands for; fontconfig's generic fallbacks
// (sans-serif and the like) are not here, since they do not keep a text's
// length.
#define KS_LIBERATION "Liberation 2 (Red Hat)"
// These sources are macros rather than constants because the table joins them with the literals
// between them, which the language does for adjacent string literals only. The Arial row's source,
// for example, becomes one string that starts "Liberation 2 (Red Hat), Croscore (Google), URW
// base35 (Artifex); ". A replacement must therefore stay a plain literal, and the macros are
// undefined again right after the table.
#define KS_CROSCORE "Croscore (Google)"
// Used by the Calibri and Cambria rows, which have one candidate each. When Carlito or Caladea is
// not installed there is no second family to try, so SearchSubstitute answers -1 for those names.
#define KS_CROSEXTRA "Crosextra (Google): Carlito, Caladea"
// Where a row names several makers, their order follows the candidates. Arial lists Liberation
// Sans first and this source last, while Helvetica lists Nimbus Sans and this source first.
// Reordering a row's candidates changes which installed family wins, so its source text should be
// reordered with them.
#define KS_URW "URW base35 (Artifex)"
// Usually follows the semicolon, after the makers of the candidate families. It stands alone for
// Courier Std and SymbolNeu, and is absent where a row rests on another source, as with Symbol and
// Zapf Dingbats.
#define KS_ALIASES "Debian fontconfig 30-metric-aliases.conf"
// Rows with this source lead from an older name to the current one, which is their first
// candidate: "Nimbus Sans L" tries "Nimbus Sans", then Liberation Sans and Arimo. Rows such as
// "URW Gothic L" have the current name as their sole candidate.
#define KS_URW_FC "urw-base35 fontconfig files (61-urw-*.conf: the URW names of before 2017)"
// The TeX Gyre families appear in the table as requested names but not as candidates. A drawing
// that names TeX Gyre Termes can get Nimbus Roman, yet a request for Times New Roman does not get
// TeX Gyre Termes through this table.
#define KS_GUST "GUST TeX Gyre (30-metric-aliases.conf's GUST column)"
// These rows repeat the candidate order of the Windows fonts of the same widths: Albany that of
// Arial, Thorndale that of Times New Roman and Cumberland that of Courier New. A change to one of
// those three rows probably belongs in its counterparts too, since nothing in the code ties them
// together.
#define KS_STAROFFICE "StarOffice and AMT names (30-metric-aliases.conf's StarOffice and AMT columns)"

// clang-format off
constexpr Row kRows[] = {
    // name                        candidates                                                   source
    {u"Arial",                     {u"Liberation Sans", u"Arimo", u"Nimbus Sans"},               KS_LIBERATION ", " KS_CROSCORE ", " KS_URW "; " KS_ALIASES},
    {u"Arial Narrow",              {u"Liberation Sans Narrow", u"Nimbus Sans Narrow"},          KS_LIBERATION ", " KS_URW "; " KS_ALIASES},
    {u"Times New Roman",           {u"Liberation Serif", u"Tinos", u"Nimbus Roman"},             KS_LIBERATION ", " KS_CROSCORE ", " KS_URW "; " KS_ALIASES},
    {u"Courier New",               {u"Liberation Mono", u"Cousine", u"Nimbus Mono PS"},          KS_LIBERATION ", " KS_CROSCORE ", " KS_URW "; " KS_ALIASES},
    {u"Helvetica",                 {u"Nimbus Sans", u"Liberation Sans", u"Arimo"},               KS_URW ", " KS_LIBERATION ", " KS_CROSCORE "; " KS_ALIASES},
    {u"Helvetica Narrow",          {u"Nimbus Sans Narrow", u"Liberation Sans Narrow"},          KS_URW ", " KS_LIBERATION "; " KS_ALIASES},
    {u"Times",                     {u"Nimbus Roman", u"Liberation Serif", u"Tinos"},             KS_URW ", " KS_LIBERATION ", " KS_CROSCORE "; " KS_ALIASES},
    {u"Courier",                   {u"Nimbus Mono PS", u"Liberation Mono", u"Cousine"},          KS_URW ", " KS_LIBERATION ", " KS_CROSCORE "; " KS_ALIASES},
    {u"Calibri",                   {u"Carlito"},                                                 KS_CROSEXTRA "; " KS_ALIASES},
    {u"Cambria",                   {u"Caladea"},                                                 KS_CROSEXTRA "; " KS_ALIASES},
    {u"Symbol",                    {u"Standard Symbols PS"},                                     KS_URW},
    {u"Palatino",                  {u"P052"},                                                    KS_URW "; " KS_ALIASES},
    {u"Palatino Linotype",         {u"P052"},                                                    KS_URW "; " KS_ALIASES},
    {u"Bookman",                   {u"URW Bookman"},                                             KS_URW},
    {u"ITC Bookman",               {u"URW Bookman"},                                             KS_URW "; " KS_ALIASES},
    {u"Bookman Old Style",         {u"URW Bookman"},                                             KS_URW "; " KS_ALIASES},
    {u"Century Schoolbook",        {u"C059"},                                                    KS_URW "; " KS_ALIASES},
    {u"New Century Schoolbook",    {u"C059"},                                                    KS_URW "; " KS_ALIASES},
    {u"Avant Garde",               {u"URW Gothic"},                                              KS_URW},
    {u"ITC Avant Garde Gothic",    {u"URW Gothic"},                                              KS_URW "; " KS_ALIASES},
    {u"Zapf Chancery",             {u"Z003"},                                                    KS_URW},
    {u"ITC Zapf Chancery",         {u"Z003"},                                                    KS_URW "; " KS_ALIASES},
    {u"Zapf Dingbats",             {u"D050000L"},                                                KS_URW},
    {u"ITC Zapf Dingbats",         {u"D050000L"},                                                KS_URW},
    // Names of the same designs that PostScript and PDF files, StarOffice
    // documents and TeX output carry: each stands for its group's generic.
    {u"Nimbus Sans L",             {u"Nimbus Sans", u"Liberation Sans", u"Arimo"},               KS_URW_FC "; " KS_ALIASES},
    {u"Nimbus Sans Narrow L",      {u"Nimbus Sans Narrow", u"Liberation Sans Narrow"},          KS_URW_FC},
    {u"Nimbus Roman No9 L",        {u"Nimbus Roman", u"Liberation Serif", u"Tinos"},             KS_URW_FC "; " KS_ALIASES},
    {u"Nimbus Mono L",             {u"Nimbus Mono PS", u"Liberation Mono", u"Cousine"},          KS_URW_FC "; " KS_ALIASES},
    {u"Nimbus Mono",               {u"Nimbus Mono PS", u"Liberation Mono", u"Cousine"},          KS_URW_FC "; " KS_ALIASES},
    {u"Courier Std",               {u"Nimbus Mono PS", u"Liberation Mono", u"Cousine"},          KS_ALIASES},
    {u"URW Gothic L",              {u"URW Gothic"},                                              KS_URW_FC "; " KS_ALIASES},
    {u"URW Bookman L",             {u"URW Bookman"},                                             KS_URW_FC "; " KS_ALIASES},
    {u"Bookman URW",               {u"URW Bookman"},                                             KS_URW_FC "; " KS_ALIASES},
    {u"URW Chancery L",            {u"Z003"},                                                    KS_URW_FC "; " KS_ALIASES},
    {u"Chancery URW",              {u"Z003"},                                                    KS_URW_FC "; " KS_ALIASES},
    {u"URW Palladio L",            {u"P052"},                                                    KS_URW_FC "; " KS_ALIASES},
    {u"Palladio URW",              {u"P052"},                                                    KS_URW_FC "; " KS_ALIASES},
    {u"Century Schoolbook L",      {u"C059"},                                                    KS_URW_FC "; " KS_ALIASES},
    {u"Century SchoolBook URW",    {u"C059"},                                                    KS_URW_FC "; " KS_ALIASES},
    {u"Standard Symbols L",        {u"Standard Symbols PS"},                                     KS_URW_FC},
    {u"Dingbats",                  {u"D050000L"},                                                KS_URW_FC},
    {u"SymbolNeu",                 {u"Standard Symbols PS"},                                     KS_ALIASES},
    {u"TeX Gyre Heros",            {u"Nimbus Sans", u"Liberation Sans", u"Arimo"},               KS_GUST "; " KS_URW},
    {u"TeX Gyre Heros Cn",         {u"Nimbus Sans Narrow", u"Liberation Sans Narrow"},          KS_GUST "; " KS_URW},
    {u"TeX Gyre Termes",           {u"Nimbus Roman", u"Liberation Serif", u"Tinos"},             KS_GUST "; " KS_URW},
    {u"TeX Gyre Cursor",           {u"Nimbus Mono PS", u"Liberation Mono", u"Cousine"},          KS_GUST "; " KS_URW},
    {u"TeX Gyre Adventor",         {u"URW Gothic"},                                              KS_GUST "; " KS_URW},
    {u"TeX Gyre Bonum",            {u"URW Bookman"},                                             KS_GUST "; " KS_URW},
    {u"TeX Gyre Chorus",           {u"Z003"},                                                    KS_GUST "; " KS_URW},
    {u"TeX Gyre Pagella",          {u"P052"},                                                    KS_GUST "; " KS_URW},
    {u"TeX Gyre Schola",           {u"C059"},                                                    KS_GUST "; " KS_URW},
    {u"Albany",                    {u"Liberation Sans", u"Arimo", u"Nimbus Sans"},               KS_STAROFFICE "; " KS_LIBERATION},
    {u"Albany AMT",                {u"Liberation Sans", u"Arimo", u"Nimbus Sans"},               KS_STAROFFICE "; " KS_LIBERATION},
    {u"Thorndale",                 {u"Liberation Serif", u"Tinos", u"Nimbus Roman"},             KS_STAROFFICE "; " KS_LIBERATION},
    {u"Thorndale AMT",             {u"Liberation Serif", u"Tinos", u"Nimbus Roman"},             KS_STAROFFICE "; " KS_LIBERATION},
    {u"Cumberland",                {u"Liberation Mono", u"Cousine", u"Nimbus Mono PS"},          KS_STAROFFICE "; " KS_LIBERATION},
    {u"Cumberland AMT",            {u"Liberation Mono", u"Cousine", u"Nimbus Mono PS"},          KS_STAROFFICE "; " KS_LIBERATION},
    // The free families stand for each other, for a system that has one
    // and a file that names another.
    {u"Liberation Sans",           {u"Arimo", u"Nimbus Sans"},                                   KS_LIBERATION ", " KS_CROSCORE "; " KS_ALIASES},
    {u"Liberation Sans Narrow",    {u"Nimbus Sans Narrow"},                                      KS_LIBERATION ", " KS_URW "; " KS_ALIASES},
    {u"Liberation Serif",          {u"Tinos", u"Nimbus Roman"},                                  KS_LIBERATION ", " KS_CROSCORE "; " KS_ALIASES},
    {u"Liberation Mono",           {u"Cousine", u"Nimbus Mono PS"},                              KS_LIBERATION ", " KS_CROSCORE "; " KS_ALIASES},
    {u"Arimo",                     {u"Liberation Sans", u"Nimbus Sans"},                         KS_CROSCORE ", " KS_LIBERATION "; " KS_ALIASES},
    {u"Tinos",                     {u"Liberation Serif", u"Nimbus Roman"},                       KS_CROSCORE ", " KS_LIBERATION "; " KS_ALIASES},
    {u"Cousine",                   {u"Liberation Mono", u"Nimbus Mono PS"},                      KS_CROSCORE ", " KS_LIBERATION "; " KS_ALIASES},
    {u"Nimbus Sans",               {u"Liberation Sans", u"Arimo"},                               KS_URW ", " KS_LIBERATION "; " KS_ALIASES},
    {u"Nimbus Roman",              {u"Liberation Serif", u"Tinos"},                              KS_URW ", " KS_LIBERATION "; " KS_ALIASES},
    {u"Nimbus Mono PS",            {u"Liberation Mono", u"Cousine"},                             KS_URW ", " KS_LIBERATION "; " KS_ALIASES},
};
// clang-format on
#undef KS_LIBERATION
#undef KS_CROSCORE
#undef KS_CROSEXTRA
#undef KS_URW
#undef KS_ALIASES
#undef KS_URW_FC
#undef KS_GUST
#undef KS_STAROFFICE

}  // namespace

// The span views the constant array itself, so it and the row pointers stay valid for the whole
// run and the caller owns nothing. Each row fills at most three of the four candidate places, and
// the rest are null, so a reader must stop at the first null.
std::span<const Row> Rows() { return kRows; }

// A linear scan in table order, in which the first equal name wins; a second row with the same
// name in other case would never be reached. The whole name must match: "ARIAL" finds the Arial
// row, but "Arial Black" finds none. "Arial (ps)" finds none either, which is why SearchSubstitute
// cuts the type marker off first. Candidates are not looked up as names in turn, so each row must
// list every family it wants tried.
const Row* RowOf(const KsString& base) {
    // No row has an empty name, so an empty request has no answer to find and skips the scan.
    if (base.IsEmpty()) return nullptr;
    // The loop variable has to be a reference: its address is returned, and the address of a copy
    // would dangle once the loop ends.
    for (const Row& row : kRows) {
        if (base.CompareNoCase(row.name) == 0) return &row;
    }
    // Null is an ordinary result, meaning that the table knows no family of the same widths.
    // SearchSubstitute then remembers -1 for the name, so the scan is not repeated until the cache
    // is forgotten.
    return nullptr;
}

}  // namespace ks::lookup::substitutes
