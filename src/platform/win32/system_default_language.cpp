// SPDX-License-Identifier: MIT
#include <windows.h>

#include "platform/system_language.h"

namespace ks::platform {

uint16_t SystemDefaultLanguageId() { return GetSystemDefaultLangID(); }

}  // namespace ks::platform
