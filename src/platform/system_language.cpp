// SPDX-License-Identifier: MIT
#include "platform/system_language.h"

#include <cstring>
#include <string>

namespace ks::platform {

namespace {

// Turns a locale name into a Windows language identifier by searching one fixed table, first for
// the exact language and territory, then for the language alone. LanguageIdOfLocale wraps
// KnownLanguageIdOfLocale and puts US English in place of its 0, the mark for no match. The order
// of the table decides the second search, so a new entry must go after its language's primary
// locale.
constexpr uint16_t kUsEnglish = 1033;

// For each language its primary locale comes first: a locale of a known
// language but unlisted territory takes that entry.
constexpr LocaleLanguage kLocales[] = {
    {"en_US", 1033}, {"en_GB", 2057},  {"en_AU", 3081}, {"en_CA", 4105}, {"en_NZ", 5129},  {"en_IE", 6153},
    {"en_ZA", 7177}, {"en_IN", 16393}, {"de_DE", 1031}, {"de_CH", 2055}, {"de_AT", 3079},  {"de_LU", 4103},
    {"fr_FR", 1036}, {"fr_BE", 2060},  {"fr_CA", 3084}, {"fr_CH", 4108}, {"fr_LU", 5132},  {"it_IT", 1040},
    {"it_CH", 2064}, {"es_ES", 3082},  {"es_MX", 2058}, {"es_CO", 9226}, {"es_AR", 11274}, {"es_CL", 13322},
    {"pt_BR", 1046}, {"pt_PT", 2070},  {"nl_NL", 1043}, {"nl_BE", 2067}, {"ja_JP", 1041},  {"ko_KR", 1042},
    {"zh_CN", 2052}, {"zh_TW", 1028},  {"zh_HK", 3076}, {"zh_SG", 4100}, {"zh_MO", 5124},  {"ru_RU", 1049},
    {"uk_UA", 1058}, {"pl_PL", 1045},  {"cs_CZ", 1029}, {"sk_SK", 1051}, {"hu_HU", 1038},  {"ro_RO", 1048},
    {"bg_BG", 1026}, {"hr_HR", 1050},  {"sl_SI", 1060}, {"el_GR", 1032}, {"tr_TR", 1055},  {"he_IL", 1037},
    {"ar_SA", 1025}, {"ar_EG", 3073},  {"fa_IR", 1065}, {"th_TH", 1054}, {"vi_VN", 1066},  {"id_ID", 1057},
    {"ms_MY", 1086}, {"hi_IN", 1081},  {"sv_SE", 1053}, {"sv_FI", 2077}, {"da_DK", 1030},  {"nb_NO", 1044},
    {"nn_NO", 2068}, {"fi_FI", 1035},  {"is_IS", 1039}, {"et_EE", 1061}, {"lv_LV", 1062},  {"lt_LT", 1063},
    {"ca_ES", 1027}, {"eu_ES", 1069},  {"gl_ES", 1110},
};

// "de_DE.UTF-8@euro" -> "de_DE".
std::string LanguageAndTerritory(const char* localeName) {
    // Without a '.' or '@' the search yields npos, and substr then keeps the whole name.
    std::string name(localeName);
    return name.substr(0, name.find_first_of(".@"));
}

}  // namespace

uint16_t LanguageIdOfLocale(const char* localeName) {
    uint16_t id = KnownLanguageIdOfLocale(localeName);
    return id != 0 ? id : kUsEnglish;
}

uint16_t KnownLanguageIdOfLocale(const char* localeName) {
    if (!localeName) return 0;
    std::string name = LanguageAndTerritory(localeName);
    for (const LocaleLanguage& entry : kLocales)
        if (name == entry.locale) return entry.id;
    // A bare "de" has no '_' and stays whole; "de_LI" becomes "de" and takes 1031 from de_DE, the
    // first German entry.
    std::string language = name.substr(0, name.find('_'));
    // The '_' test makes the language match whole: "e" agrees with the start of en_US but finds
    // 'n' next. An empty name matches nothing, as no entry starts with '_'.
    for (const LocaleLanguage& entry : kLocales)
        if (std::strncmp(entry.locale, language.c_str(), language.size()) == 0 &&
            entry.locale[language.size()] == '_')
            return entry.id;
    return 0;
}

std::span<const LocaleLanguage> KnownLocales() { return kLocales; }

}  // namespace ks::platform
