// SPDX-License-Identifier: MIT
#include "support/font_file_changes.h"

#include <windows.h>

#include "platform/win32/file_handle.h"
#include "platform/win32/wide.h"

// Sets a file's last-write time from nanoseconds since 1970, leaving its creation and access times
// alone.
bool SetModifiedTime(const std::string& path, int64_t modifiedNs) {
    using ks::platform::win32::FileHandle;
    // Backup semantics let the same call open a folder.
    const FileHandle file(CreateFileW(ks::platform::win32::WideOfUtf8(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    constexpr int64_t kUnixEpochIn100Ns = 116444736000000000LL;
    // FILETIME counts 100 ns steps from 1601: 1000000000 ns becomes 10000000 steps past the Unix
    // epoch.
    const uint64_t ticks = uint64_t(modifiedNs / 100 + kUnixEpochIn100Ns);
    const FILETIME written = {DWORD(ticks), DWORD(ticks >> 32)};
    return file.IsOpen() && SetFileTime(file.Get(), nullptr, nullptr, &written);
}
