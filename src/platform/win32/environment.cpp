// SPDX-License-Identifier: MIT
#include "platform/environment.h"

#include <map>
#include <string>

#include "platform/win32/wide.h"

namespace ks::platform {

// GetEnvironmentVariableW sees what SetEnvironmentVariableW and _wputenv
// set; the value is handed out as UTF-8, kept per name and thread until the
// next query of that name.
const char* EnvironmentValue(const char* name) {
    if (!name) return nullptr;
    thread_local std::map<std::string, std::string> values;
    std::wstring wide;
    if (!win32::EnvironmentWide(win32::WideOfUtf8(name).c_str(), wide)) return nullptr;
    std::string& value = values[name];
    value = win32::Utf8OfWide(wide);
    return value.c_str();
}

bool EnvironmentHas(const char* name) { return EnvironmentValue(name) != nullptr; }

}  // namespace ks::platform
