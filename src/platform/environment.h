// SPDX-License-Identifier: MIT
// The process environment, the one place the library reads it.
#ifndef KSFONTMGR_PLATFORM_ENVIRONMENT_H
#define KSFONTMGR_PLATFORM_ENVIRONMENT_H

namespace ks::platform {

// The variable's value, or null when it is not set.
const char* EnvironmentValue(const char* name);

// Whether the variable is set, to any value (the empty one included).
bool EnvironmentHas(const char* name);

}  // namespace ks::platform

#endif
