// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include <io.h>
#include <windows.h>

#include "platform/win32/file_handle.h"
#include "platform/win32/wide.h"

namespace ks::platform {

// Answers questions about UTF-16 paths by converting them to wide strings and passing them to the
// shared Win32 helpers or to the C runtime. Failure shows in the return value alone: false, a null
// FILE pointer or a default FileStamp, with no reason given. Each call looks at the file system or
// the environment afresh.
bool ListDirectory(const std::u16string& directory, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    std::vector<std::wstring> names;
    std::vector<bool> folders;
    if (!win32::ListFolder(win32::Wide(directory), true, names, &folders)) return false;
    for (size_t i = 0; i < names.size(); ++i) entries.push_back({win32::Units(names[i]), folders[i]});
    return true;
}

// The per-user fonts folder of current Windows, where fonts installed "for
// me only" go; programs that read only the system fonts folder miss them.
bool UserFontsFolder(std::u16string& folder) {
    std::wstring local;
    // An empty variable counts as unset; otherwise the joined path would begin with a separator
    // and point into the root of the current drive.
    if (!win32::EnvironmentWide(L"LOCALAPPDATA", local) || local.empty()) return false;
    folder = win32::Units(win32::FolderWithoutTrailingSeparators(local) + L"\\Microsoft\\Windows\\Fonts");
    return true;
}

bool IsSpecialFile(const std::u16string& path) {
    return win32::StampOfWide(win32::Wide(path)).kind == FileKind::kSpecial;
}

bool IsFolder(const std::u16string& path) {
    // Attributes are read without opening the folder, so no handle is needed; for a link they are
    // those of the link itself, whereas StampOfWide follows it.
    const DWORD attributes = GetFileAttributesW(win32::Wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsReadable(const std::u16string& path) {
    constexpr int kReadAccess = 4;
    return _waccess(win32::Wide(path).c_str(), kReadAccess) == 0;
}

FileStamp StampOf(const std::u16string& path) {
    return path.empty() ? FileStamp() : win32::StampOfWide(win32::Wide(path));
}

FILE* OpenFileUtf16(const char16_t* path, const char16_t* mode) {
    if (!path || !mode) return nullptr;
    const std::wstring widePath = win32::Wide(path);
    // Checked before the open, since opening a pipe or a device can block or have effects of its
    // own.
    if (win32::StampOfWide(widePath).kind == FileKind::kSpecial) return nullptr;
    return _wfopen(widePath.c_str(), win32::Wide(mode).c_str());
}

}  // namespace ks::platform
