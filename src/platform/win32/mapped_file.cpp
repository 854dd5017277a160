// SPDX-License-Identifier: MIT
#include "platform/mapped_file.h"

#include <windows.h>

#include "platform/win32/file_handle.h"
#include "platform/win32/wide.h"

namespace ks::platform {

// CreateFileW on the wide form of the path, so that every path opens. Other
// programs may go on reading, renaming or deleting the file; Windows keeps a
// mapped file from being cut short.
std::unique_ptr<MappedFile> MappedFile::Open(const char* utf8Path, Status& status) {
    status = Status::kCannotOpen;
    if (!utf8Path) return nullptr;
    win32::FileHandle file(CreateFileW(win32::WideOfUtf8(utf8Path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.IsOpen() || GetFileType(file.Get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.Get(), &size))
        return nullptr;
    if (size.QuadPart <= 0) {
        status = Status::kEmpty;
        return nullptr;
    }
    // The view keeps the file and the mapping open until it is unmapped.
    win32::FileHandle mapping(CreateFileMappingW(file.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
    if (!mapping.IsOpen()) return nullptr;
    const void* data = MapViewOfFile(mapping.Get(), FILE_MAP_READ, 0, 0, 0);
    if (!data) return nullptr;
    status = Status::kMapped;
    return std::unique_ptr<MappedFile>(
        new MappedFile(static_cast<const unsigned char*>(data), uint64_t(size.QuadPart)));
}

MappedFile::~MappedFile() { UnmapViewOfFile(data_); }

}  // namespace ks::platform
