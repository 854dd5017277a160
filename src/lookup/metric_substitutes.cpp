#include "lookup/metric_substitutes.h"

namespace ks::lookup::substitutes {
namespace {

// Sources of the pairings. Each candidate family is drawn to the advance
// widths of the font it stands for; fontconfig's generic fallbacks
// (sans-serif and the like) are not here, since they do not keep a text's
// length.
#define KS_LIBERATION "Liberation 2 (Red Hat)"
#define KS_CROSCORE "Croscore (Google)"
#define KS_CROSEXTRA "Crosextra (Google): Carlito, Caladea"
#define KS_URW "URW base35 (Artifex)"
#define KS_ALIASES "Debian fontconfig 30-metric-aliases.conf"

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
};
// clang-format on
#undef KS_LIBERATION
#undef KS_CROSCORE
#undef KS_CROSEXTRA
#undef KS_URW
#undef KS_ALIASES

}  // namespace

std::span<const Row> Rows() { return kRows; }

const Row* RowOf(const KsString& base) {
    if (base.IsEmpty()) return nullptr;
    for (const Row& row : kRows) {
        if (base.CompareNoCase(row.name) == 0) return &row;
    }
    return nullptr;
}

}  // namespace ks::lookup::substitutes
