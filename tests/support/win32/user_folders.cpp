// SPDX-License-Identifier: MIT
#include "support/user_folders.h"

#include <windows.h>
// After windows.h:
#include <shlobj.h>

// Redirects LOCALAPPDATA to `root` while the object lives and derives the fonts and index paths
// beneath it; the system fonts folder is looked up separately.
UserFolders::UserFolders(const std::string& root)
    : fonts_(root + "/Microsoft/Windows/Fonts"), index_(root + "/ksfontmgr") {
    variables_.push_back(std::make_unique<ScopedEnv>("LOCALAPPDATA", root.c_str()));
}

std::string SystemFontsFolder() {
    wchar_t path[MAX_PATH];
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_FONTS, FALSE)) return std::string();
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, path, -1, nullptr, 0, nullptr, nullptr);
    // The count includes the terminator, dropped below; a failed conversion yields an empty
    // string.
    std::string utf8(size_t(bytes > 0 ? bytes : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8.data(), bytes, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}
