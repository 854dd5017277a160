// SPDX-License-Identifier: MIT
#include "platform/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "platform/text_codec.h"

namespace ks::platform {

namespace {

std::u16string Widen(const char* narrow) {
    std::u16string wide;
    Utf8ToUtf16(narrow, std::strlen(narrow), false, wide);
    return wide;
}

// An entry whose target cannot be examined (a dangling link) counts as a file.
// The entry's type from the listing where it is sure: only links and
// entries of unknown type cost a stat.
bool IsDirectoryEntry(int directoryFd, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info;
    return fstatat(directoryFd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

const char* NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] ? value : nullptr;
}

}  // namespace

bool ListDirectory(const std::u16string& directory, std::vector<DirectoryEntry>& entries) {
    entries.clear();
    DIR* listing = opendir(Utf16ToUtf8(directory.data(), directory.size()).c_str());
    if (!listing) return false;
    int fd = dirfd(listing);
    // The listing ends at the first entry that cannot be read, whatever the reason.
    while (const dirent* entry = readdir(listing))
        entries.push_back({Widen(entry->d_name), IsDirectoryEntry(fd, *entry)});
    closedir(listing);
    return true;
}

bool UserFontsFolder(std::u16string& folder) {
    if (const char* data = NonEmptyEnvironment("XDG_DATA_HOME")) {
        folder = Widen(data) + u"/fonts";
        return true;
    }
    if (const char* home = NonEmptyEnvironment("HOME")) {
        folder = Widen(home) + u"/.local/share/fonts";
        return true;
    }
    return false;
}

bool IsSpecialFile(const std::u16string& path) {
    struct stat info;
    return stat(Utf16ToUtf8(path.data(), path.size()).c_str(), &info) == 0 && !S_ISDIR(info.st_mode) &&
           !S_ISREG(info.st_mode);
}

bool IsFolder(const std::u16string& path) {
    struct stat info;
    return stat(Utf16ToUtf8(path.data(), path.size()).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsReadable(const std::u16string& path) {
    return access(Utf16ToUtf8(path.data(), path.size()).c_str(), R_OK) == 0;
}

FileStamp StampOf(const std::u16string& path) {
    return path.empty() ? FileStamp() : StampOf(Utf16ToUtf8(path.data(), path.size()));
}

FILE* OpenFileUtf16(const char16_t* path, const char16_t* mode) {
    if (!path || !mode) return nullptr;
    if (IsSpecialFile(path)) return nullptr;
    return std::fopen(Utf16ToUtf8(path).c_str(), Utf16ToUtf8(mode).c_str());
}

}  // namespace ks::platform
