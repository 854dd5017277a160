// SPDX-License-Identifier: MIT
// Directory listing, the per-user fonts folder and file access tests.
#ifndef KSFONTMGR_PLATFORM_FILE_SYSTEM_H
#define KSFONTMGR_PLATFORM_FILE_SYSTEM_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_stamp.h"

namespace ks::platform {

struct DirectoryEntry {
    std::u16string name;  // the entry's own name, no directory
    bool isDirectory;     // after following symbolic links
};

// Lists the entries of `directory` in the order the system gives them,
// without changing the current directory. False when it cannot be listed.
bool ListDirectory(const std::u16string& directory, std::vector<DirectoryEntry>& entries);

// $XDG_DATA_HOME/fonts, else $HOME/.local/share/fonts; false when neither is
// set. The folder is not created.
bool UserFontsFolder(std::u16string& folder);

// Whether the path names a pipe, socket or device (after following links).
bool IsSpecialFile(const std::u16string& path);

// Whether the path names a folder (after following links).
bool IsFolder(const std::u16string& path);

// Whether the file can be opened for reading.
bool IsReadable(const std::u16string& path);

// The stamp of the file at `path` (after following links); a path that
// cannot be examined gives the stamp of no file.
FileStamp StampOf(const std::u16string& path);

// fopen with UTF-16 path and mode; pipes, sockets and devices are refused
// (null), since opening or reading one can block forever.
FILE* OpenFileUtf16(const char16_t* path, const char16_t* mode);

}  // namespace ks::platform

#endif
