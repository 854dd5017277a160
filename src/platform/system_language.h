// The system's default language as a Windows language identifier, from the
// locale environment (LC_ALL, LC_MESSAGES, LANG); 1033 when unknown.
#ifndef KSFONTMGR_PLATFORM_SYSTEM_LANGUAGE_H
#define KSFONTMGR_PLATFORM_SYSTEM_LANGUAGE_H

#include <cstdint>

namespace ks::platform {

uint16_t SystemDefaultLanguageId();
// The identifier of one locale name such as "de_DE.UTF-8"; 1033 when unknown.
uint16_t LanguageIdOfLocale(const char* localeName);

}  // namespace ks::platform

#endif
