// SPDX-License-Identifier: MIT
// A Windows file handle closed with its owner, and the file calls that
// several platform files share.
#ifndef KSFONTMGR_PLATFORM_WIN32_FILE_HANDLE_H
#define KSFONTMGR_PLATFORM_WIN32_FILE_HANDLE_H

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/file_stamp.h"

namespace ks::platform::win32 {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() { Close(); }

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
    HANDLE Get() const { return handle_; }
    bool Close() {
        if (!IsOpen()) return true;
        return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != 0;
    }

private:
    HANDLE handle_;
};

// The stamp of a wide path (GetFileInformationByHandle), links followed.
FileStamp StampOfWide(const std::wstring& path);

// The entries of `folder` (FindFirstFileW/FindNextFileW on "*.*"), "." and
// ".." only `withDots`, and, when asked, whether each is a folder. False when
// it cannot be listed.
bool ListFolder(const std::wstring& folder, bool withDots, std::vector<std::wstring>& names,
                std::vector<bool>* isFolder);

}  // namespace ks::platform::win32

#endif
