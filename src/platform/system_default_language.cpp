// SPDX-License-Identifier: MIT
// The system's language from the locale environment; Windows asks the
// system itself (win32/system_default_language.cpp).
#include <cstdlib>

#include "platform/system_language.h"

namespace ks::platform {
namespace {

const char* LocaleFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && value[0]) return value;
    }
    return nullptr;
}

}  // namespace

uint16_t SystemDefaultLanguageId() { return LanguageIdOfLocale(LocaleFromEnvironment()); }

}  // namespace ks::platform
