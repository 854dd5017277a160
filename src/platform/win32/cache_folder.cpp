#include "platform/cache_folder.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>

#include "platform/file_stamp.h"
#include "platform/trace.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/wide.h"

namespace ks::platform {
namespace {

bool NonEmpty(const wchar_t* name, std::wstring& value) {
    return win32::EnvironmentWide(name, value) && !value.empty();
}

// Creates the folder and its parents; a drive root or share is never made.
bool MakeFolders(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const size_t separator = folder.find_last_of(L"\\/");
    if (separator != std::wstring::npos && separator > 0 && folder[separator - 1] != L':' &&
        !MakeFolders(folder.substr(0, separator)))
        return false;
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool WriteAll(HANDLE file, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const DWORD piece = DWORD(std::min<size_t>(contents.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, contents.data() + done, piece, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

bool FontIndexFolder(std::string& folder) {
    std::wstring value;
    if (win32::EnvironmentWide(L"KS_FONTMGR_NO_CACHE", value)) {
        KS_TRACE_AT(kIndex, 2, "font index off: KS_FONTMGR_NO_CACHE is set");
        return false;
    }
    if (NonEmpty(L"KS_FONTMGR_CACHE_DIR", value)) {
        folder = win32::Utf8OfWide(value);
    } else if (NonEmpty(L"LOCALAPPDATA", value)) {
        folder = win32::Utf8OfWide(value + L"\\ksfontmgr");
    } else {
        KS_TRACE_AT(kIndex, 1, "font index off: neither KS_FONTMGR_CACHE_DIR nor LOCALAPPDATA is set");
        return false;
    }
    KS_TRACE_AT(kIndex, 2, "font index folder %s", folder.c_str());
    return true;
}

// Raw bytes: the C runtime's text mode would drop every '\r' of the index.
bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& contents) {
    contents.clear();
    win32::FileHandle file(CreateFileW(win32::WideOfUtf8(path).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    bool ok = file.IsOpen() && GetFileType(file.Get()) == FILE_TYPE_DISK &&
              GetFileSizeEx(file.Get(), &size) && uint64_t(size.QuadPart) <= maxBytes;
    if (!ok) return false;
    contents.resize(size_t(size.QuadPart));
    size_t done = 0;
    while (ok && done < contents.size()) {
        DWORD n = 0;
        ok =
            ReadFile(file.Get(), contents.data() + done, DWORD(contents.size() - done), &n, nullptr) && n > 0;
        done += n;
    }
    if (!ok) contents.clear();
    return ok;
}

bool WriteFileAtomically(const std::string& folder, const std::string& name, const std::string& contents) {
    const std::wstring wideFolder = win32::WideOfUtf8(folder);
    if (!MakeFolders(wideFolder)) return false;
    // Unique among processes (process id) and among writes of this one (counter).
    static std::atomic<unsigned> writes{0};
    const std::wstring temporary = wideFolder + L"\\." + win32::WideOfUtf8(name) + L"." +
                                   std::to_wstring(GetCurrentProcessId()) + L"." + std::to_wstring(writes++) +
                                   L"." + std::to_wstring(NowNs() % 1000000) + L".tmp";
    win32::FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return false;
    const bool written = WriteAll(file.Get(), contents);
    const bool closed = file.Close();
    // rename() cannot replace an existing file on Windows; MoveFileExW can,
    // in one step that readers see as the old file or the new one.
    if (written && closed &&
        MoveFileExW(temporary.c_str(), (wideFolder + L"\\" + win32::WideOfUtf8(name)).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

}  // namespace ks::platform
