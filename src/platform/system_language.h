// SPDX-License-Identifier: MIT
// The system's default language as a Windows language identifier, from the
// locale environment (LC_ALL, LC_MESSAGES, LANG); 1033 when unknown.
#ifndef KSFONTMGR_PLATFORM_SYSTEM_LANGUAGE_H
#define KSFONTMGR_PLATFORM_SYSTEM_LANGUAGE_H

#include <cstdint>
#include <span>

namespace ks::platform {

uint16_t SystemDefaultLanguageId();
// The identifier of one locale name such as "de_DE.UTF-8"; 1033 when unknown.
uint16_t LanguageIdOfLocale(const char* localeName);
// The same, but 0 when the name is of no language in the table.
uint16_t KnownLanguageIdOfLocale(const char* localeName);

struct LocaleLanguage {
    const char* locale;  // language_TERRITORY, as in the locale names
    uint16_t id;         // Windows language identifier
};

// Every locale the mapping knows, each language's primary locale first.
std::span<const LocaleLanguage> KnownLocales();

}  // namespace ks::platform

#endif
