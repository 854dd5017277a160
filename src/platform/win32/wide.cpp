// SPDX-License-Identifier: MIT
#include "platform/win32/wide.h"

#include <windows.h>

#include "platform/text_codec.h"

namespace ks::platform::win32 {

// Converts text between UTF-8, UTF-16 units and Windows wide strings, and reads environment
// variables and file times for the other Windows files. Both wchar_t and char16_t have 16 bits
// here, so Wide and Units copy unit by unit and keep even unpaired surrogates.
std::wstring Wide(const std::u16string& units) { return std::wstring(units.begin(), units.end()); }

std::wstring Wide(const char16_t* units) { return units ? Wide(std::u16string(units)) : std::wstring(); }

std::wstring WideOfUtf8(const std::string& utf8) {
    std::u16string units;
    Utf8ToUtf16(utf8.data(), utf8.size(), false, units);
    return Wide(units);
}

std::u16string Units(const std::wstring& wide) { return std::u16string(wide.begin(), wide.end()); }

std::string Utf8OfWide(const std::wstring& wide) {
    const std::u16string units = Units(wide);
    return Utf16ToUtf8(units.data(), units.size());
}

bool EnvironmentWide(const wchar_t* name, std::wstring& value) {
    value.clear();
    // The value may change between the two calls: ask again until it fits.
    for (DWORD capacity = 256;;) {
        value.resize(capacity);
        SetLastError(ERROR_SUCCESS);
        const DWORD n = GetEnvironmentVariableW(name, value.data(), capacity);
        // Zero means either unset or set to nothing; the error cleared before the call tells them
        // apart, and an empty variable returns true.
        if (n == 0) {
            value.clear();
            return GetLastError() != ERROR_ENVVAR_NOT_FOUND;
        }
        // On success n leaves out the terminator, otherwise it includes it: a value of 300 units
        // first returns 301, then 300 with capacity 301.
        if (n < capacity) {
            value.resize(n);
            return true;
        }
        capacity = n;
    }
}

int64_t UnixNsOfFileTime(uint32_t low, uint32_t high) {
    constexpr int64_t kUnixEpochIn100Ns = 116444736000000000LL;
    const int64_t ticks = int64_t((uint64_t(high) << 32) | low);
    // For example, 116444736010000000 ticks leave 10000000 after the subtraction, which is
    // 1000000000 ns, one second into 1970; earlier times come out negative.
    return (ticks - kUnixEpochIn100Ns) * 100;
}

std::wstring FolderWithoutTrailingSeparators(std::wstring folder) {
    while (!folder.empty() && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
    return folder;
}

}  // namespace ks::platform::win32
