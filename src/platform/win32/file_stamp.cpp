// SPDX-License-Identifier: MIT
#include "platform/file_stamp.h"

#include <windows.h>

#include "platform/win32/file_handle.h"
#include "platform/win32/wide.h"

namespace ks::platform {

namespace win32 {

// Reads a path's kind, identity, size and times into a FileStamp, and lists folders either as bare
// names or with a stamp for each entry. The UTF-8 calls convert their path to wide text and end in
// StampOfWide, which hands back a default FileStamp when the path cannot be queried or opened.
// ListStamped collects the names first and stamps them afterwards, so an entry that vanishes in
// between is still listed, with a default stamp. Nothing is kept between calls except the path
// inside an OpenedFolder.
FileStamp StampOfWide(const std::wstring& path) {
    FileStamp stamp;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return stamp;
    // No access asked: the stamp of a file another program holds open can
    // still be read. Backup semantics open folders too.
    FileHandle file(CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION info;
    if (!file.IsOpen() || !GetFileInformationByHandle(file.Get(), &info)) return stamp;
    const bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // GetFileType is asked just for what is not a folder; a handle that is not a disk file, such
    // as a pipe or a character device, ends as kSpecial.
    stamp.kind = folder                                      ? FileKind::kDirectory
                 : GetFileType(file.Get()) == FILE_TYPE_DISK ? FileKind::kRegular
                                                             : FileKind::kSpecial;
    // The volume and the file index are the file's identity, as device and
    // inode are elsewhere.
    stamp.device = info.dwVolumeSerialNumber;
    // The cast comes before the shift because a 32-bit value cannot be shifted by 32; high 1 and
    // low 5 give 0x100000005.
    stamp.inode = (uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    stamp.size = folder ? 0 : (uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    stamp.modifiedNs =
        UnixNsOfFileTime(info.ftLastWriteTime.dwLowDateTime, info.ftLastWriteTime.dwHighDateTime);
    // The change time is not part of BY_HANDLE_FILE_INFORMATION, hence the second query; where it
    // fails, the last write time stands in.
    FILE_BASIC_INFO basic;
    if (GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &basic, sizeof basic))
        stamp.changedNs =
            UnixNsOfFileTime(uint32_t(basic.ChangeTime.LowPart), uint32_t(basic.ChangeTime.HighPart));
    else
        stamp.changedNs = stamp.modifiedNs;
    return stamp;
}

bool ListFolder(const std::wstring& folder, bool withDots, std::vector<std::wstring>& names,
                std::vector<bool>* isFolder) {
    names.clear();
    if (isFolder) isFolder->clear();
    // "" + "\\*.*" would list the root of the current drive.
    if (folder.empty()) return false;
    WIN32_FIND_DATAW found;
    // A search handle is closed with FindClose, not CloseHandle, so it cannot be held in a
    // FileHandle.
    HANDLE listing = FindFirstFileW((folder + L"\\*.*").c_str(), &found);
    if (listing == INVALID_HANDLE_VALUE) return false;
    do {
        const std::wstring name(found.cFileName);
        if (!withDots && (name == L"." || name == L"..")) continue;
        names.push_back(name);
        // Pushed after the dot check, as the name is, so that index i means the same entry in both
        // vectors.
        if (isFolder) isFolder->push_back((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0);
    } while (FindNextFileW(listing, &found));
    FindClose(listing);
    return true;
}

}  // namespace win32

FileStamp StampOf(const std::string& path) { return win32::StampOfWide(win32::WideOfUtf8(path)); }

// Windows stamps by path: the folder is only remembered.
OpenedFolder::OpenedFolder(const std::string& path) : path_(path) {}

OpenedFolder::~OpenedFolder() = default;

FileStamp OpenedFolder::StampOf(const std::string& name) const {
    return win32::StampOfWide(win32::WideOfUtf8(path_ + "\\" + name));
}

bool ListStamped(const std::string& directory, std::vector<StampedEntry>& entries) {
    entries.clear();
    const std::wstring folder = win32::WideOfUtf8(directory);
    std::vector<std::wstring> names;
    if (!win32::ListFolder(folder, false, names, nullptr)) return false;
    // The stamp is taken by the wide name as listed, not by its UTF-8 form, so a name that does
    // not survive the conversion is still found.
    for (const std::wstring& name : names)
        entries.push_back({win32::Utf8OfWide(name), win32::StampOfWide(folder + L"\\" + name)});
    return true;
}

// Goes through the same conversion as the file times, so the result can be compared directly with
// modifiedNs and changedNs.
int64_t NowNs() {
    FILETIME now;
    GetSystemTimePreciseAsFileTime(&now);
    return win32::UnixNsOfFileTime(now.dwLowDateTime, now.dwHighDateTime);
}

}  // namespace ks::platform
