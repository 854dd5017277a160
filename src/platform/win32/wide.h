// SPDX-License-Identifier: MIT
// Wide (UTF-16 wchar_t) forms of the library's paths for the W calls of
// Windows. Paths inside the library are UTF-8 or char16_t on every system;
// they are converted here, never through the ANSI code page, so that every
// path the system can name opens.
#ifndef KSFONTMGR_PLATFORM_WIN32_WIDE_H
#define KSFONTMGR_PLATFORM_WIN32_WIDE_H

#include <cstdint>
#include <string>

namespace ks::platform::win32 {

std::wstring Wide(const std::u16string& units);
std::wstring Wide(const char16_t* units);
// UTF-8, each malformed sequence as U+FFFD.
std::wstring WideOfUtf8(const std::string& utf8);
std::u16string Units(const std::wstring& wide);
std::string Utf8OfWide(const std::wstring& wide);

// The variable of the process environment (GetEnvironmentVariableW); false
// when it is not set.
bool EnvironmentWide(const wchar_t* name, std::wstring& value);

// `folder` without the separators it may end in (a variable such as
// LOCALAPPDATA set with a trailing one), for appending "\name": one path
// for the one folder ("C:\" gives "C:", and "C:" then "\name" is "C:\name").
std::wstring FolderWithoutTrailingSeparators(std::wstring folder);

// FILETIME (100 ns since 1601) as ns since the Unix epoch.
int64_t UnixNsOfFileTime(uint32_t low, uint32_t high);

}  // namespace ks::platform::win32

#endif
