// SPDX-License-Identifier: MIT
// Case mapping and white space per UTF-16 unit, in the host's current C
// locale (the library never calls setlocale).
#ifndef KSFONTMGR_PLATFORM_CHAR_CLASS_H
#define KSFONTMGR_PLATFORM_CHAR_CLASS_H

namespace ks::platform {

char16_t ToUpperUnit(char16_t unit);
char16_t ToLowerUnit(char16_t unit);
bool IsSpaceUnit(char16_t unit);

}  // namespace ks::platform

#endif
