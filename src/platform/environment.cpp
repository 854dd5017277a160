// SPDX-License-Identifier: MIT
#include "platform/environment.h"

#include <cstdlib>

namespace ks::platform {

// Looks variables up with getenv, so the returned text stays owned by the C runtime.
const char* EnvironmentValue(const char* name) { return std::getenv(name); }

bool EnvironmentHas(const char* name) { return EnvironmentValue(name) != nullptr; }

}  // namespace ks::platform
