// SPDX-License-Identifier: MIT
#include "platform/host_module.h"

#include <windows.h>

#include "platform/win32/wide.h"

namespace ks::platform {

bool LoadedModulePath(const char16_t* windowsName, std::u16string& path) {
    if (!windowsName) return false;
    HMODULE module = GetModuleHandleW(win32::Wide(windowsName).c_str());
    if (!module) return false;
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, buffer, MAX_PATH);
    // A path that fills the buffer was cut off.
    if (n == 0 || n >= MAX_PATH) return false;
    path = win32::Units(std::wstring(buffer, n));
    return true;
}

}  // namespace ks::platform
