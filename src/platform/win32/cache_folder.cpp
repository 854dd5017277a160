// SPDX-License-Identifier: MIT
#include "platform/cache_folder.h"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "platform/file_stamp.h"
#include "platform/temporary_name.h"
#include "platform/trace.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/wide.h"

namespace ks::platform {
namespace {

// Finds the folder of the font index on Windows and reads and writes files there, but only while
// the folder's owner and ACL keep other users from writing to it. ReadPrivateFile checks the
// folder and then the file through open handles before it takes any bytes. WritePrivateFile
// creates the folder if needed, checks it, clears stale temporaries, fills a new temporary and
// moves it over the final name. ProcessGone tells that cleanup whether the writer of a temporary
// still runs.
bool NonEmpty(const wchar_t* name, std::wstring& value) {
    return win32::EnvironmentWide(name, value) && !value.empty();
}

// Creates the folder and its parents; a drive root or share is never made.
bool MakeFolders(const std::wstring& folder) {
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Parents are made first, by recursion. For "C:\a\b" it goes up to "C:\a", whose separator
    // follows the ':', so the drive itself is not attempted.
    const size_t separator = folder.find_last_of(L"\\/");
    if (separator != std::wstring::npos && separator > 0 && folder[separator - 1] != L':' &&
        !MakeFolders(folder.substr(0, separator)))
        return false;
    // Another process may create the folder after the attribute test above; that counts as
    // success.
    return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool WriteAll(HANDLE file, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        // WriteFile takes a 32-bit count, so larger contents go out in pieces of at most 1 GiB:
        // 2.5 GiB takes three calls if each one writes its piece in full.
        const DWORD piece = DWORD(std::min<size_t>(contents.size() - done, 1u << 30));
        DWORD written = 0;
        // A successful call that wrote nothing would leave `done` where it is and loop forever, so
        // it counts as failure.
        if (!WriteFile(file, contents.data() + done, piece, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

}  // namespace

// The trace says what the POSIX twin says.
bool FontIndexFolder(std::string& folder) {
    std::wstring value;
    // The value itself is not looked at, so setting it to "0" turns the index off too. `folder` is
    // left untouched whenever the result is false.
    if (win32::EnvironmentWide(L"KS_FONTMGR_NO_CACHE", value)) {
        KS_TRACE_AT(kIndex, 2, "font index off: KS_FONTMGR_NO_CACHE is set");
        return false;
    }
    if (NonEmpty(L"KS_FONTMGR_CACHE_DIR", value)) {
        // This folder is used as given, while the LOCALAPPDATA one gets a subfolder of its own:
        // "D:\Local" becomes "D:\Local\ksfontmgr".
        folder = win32::Utf8OfWide(value);
    } else if (NonEmpty(L"LOCALAPPDATA", value)) {
        folder = win32::Utf8OfWide(win32::FolderWithoutTrailingSeparators(value) + L"\\ksfontmgr");
    } else {
        KS_TRACE_AT(kIndex, 1, "font index off: neither KS_FONTMGR_CACHE_DIR nor LOCALAPPDATA is set");
        return false;
    }
    KS_TRACE_AT(kIndex, 2, "font index folder %s", folder.c_str());
    return true;
}

namespace {

bool IsCurrentUser(PSID sid) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    const win32::FileHandle closer(token);  // CloseHandle closes a token too
    DWORD size = 0;
    // This first call is expected to fail; it only reports the size of the buffer, as a SID varies
    // in length.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) return false;
    return EqualSid(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, sid) != 0;
}

// Only the user, the system or the administrators may own it, and no ACE
// may let everyone, every user or every authenticated user write it: the
// counterpart of owner and mode bits. A null DACL lets anyone do anything.
bool Private(HANDLE handle) {
    // `owner` and `dacl` will point into `descriptor`, so it may be freed only after the last use
    // of either.
    PSID owner = nullptr;
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                        &owner, nullptr, &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    bool ok = owner && dacl &&
              (IsWellKnownSid(owner, WinLocalSystemSid) ||
               IsWellKnownSid(owner, WinBuiltinAdministratorsSid) || IsCurrentUser(owner));
    // Rights that lead to writing indirectly count as well: WRITE_DAC and WRITE_OWNER let their
    // holder grant itself the rest. The generic bits are listed because an ACE can carry them
    // unmapped.
    constexpr ACCESS_MASK kWrites = FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA |
                                    FILE_WRITE_ATTRIBUTES | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                    WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;
    for (DWORD i = 0; ok && i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        if (!GetAce(dacl, i, &entry)) continue;
        const auto* header = static_cast<const ACE_HEADER*>(entry);
        // Entries that deny access are passed over, so a deny does not make up for an allow found
        // elsewhere in the list.
        if (header->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
        // The SID is stored inside the ACE, beginning at SidStart, so its address serves as the
        // PSID.
        PSID sid = const_cast<DWORD*>(&allowed->SidStart);
        if ((allowed->Mask & kWrites) != 0 &&
            (IsWellKnownSid(sid, WinWorldSid) || IsWellKnownSid(sid, WinBuiltinUsersSid) ||
             IsWellKnownSid(sid, WinAuthenticatedUserSid) || IsWellKnownSid(sid, WinAnonymousSid)))
            ok = false;
    }
    LocalFree(descriptor);
    return ok;
}

HANDLE OpenFolder(const std::wstring& folder) {
    // CreateFileW opens a directory only with FILE_FLAG_BACKUP_SEMANTICS, and Private needs
    // READ_CONTROL to read the owner and the DACL. Full sharing lets other processes go on using
    // the folder meanwhile.
    return CreateFileW(folder.c_str(), READ_CONTROL | FILE_LIST_DIRECTORY,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Removes the stale temporaries of files ending in `extension`.
void RemoveStaleTemporaries(const std::wstring& folder, const std::string& extension) {
    std::vector<std::wstring> names;
    if (!win32::ListFolder(folder, false, names, nullptr)) return;
    // In seconds, the unit of the time field in the temporary names.
    const int64_t now = NowNs() / 1'000'000'000;
    for (const std::wstring& name : names)
        if (IsStaleTemporary(win32::Utf8OfWide(name), extension, now))
            DeleteFileW((folder + L"\\" + name).c_str());
}

}  // namespace

bool ProcessGone(int64_t pid) {
    // No process can have such an id, and the cast to DWORD below would turn it into a different
    // one: 4294967300 would become 4.
    if (pid <= 0 || pid > int64_t(MAXDWORD)) return true;
    win32::FileHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(pid)));
    // OpenProcess gives this error for an id that no process has. After any other failure, such as
    // denied access, the process is taken to be alive, so its temporary is kept until it is old
    // enough.
    if (!process.IsOpen()) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    return GetExitCodeProcess(process.Get(), &code) && code != STILL_ACTIVE;
}

// Raw bytes: the C runtime's text mode would drop every '\r' of the index.
// A reparse point (a link) is not followed.
PrivateRead ReadPrivateFile(const std::string& folder, const std::string& name, size_t maxBytes,
                            std::string& contents) {
    contents.clear();
    const std::wstring wideFolder = win32::WideOfUtf8(folder);
    win32::FileHandle dir(OpenFolder(wideFolder));
    if (!dir.IsOpen())
        return GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND
                   ? PrivateRead::kMissing
                   : PrivateRead::kUnreadable;
    // The check uses the open handle, so it applies to the very folder that was opened.
    // READ_CONTROL in the file's open below serves the same check there.
    if (!Private(dir.Get())) return PrivateRead::kNotPrivate;
    win32::FileHandle file(
        CreateFileW((wideFolder + L"\\" + win32::WideOfUtf8(name)).c_str(), GENERIC_READ | READ_CONTROL,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
    if (!file.IsOpen())
        return GetLastError() == ERROR_FILE_NOT_FOUND ? PrivateRead::kMissing : PrivateRead::kUnreadable;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.Get(), &info) || GetFileType(file.Get()) != FILE_TYPE_DISK ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return PrivateRead::kUnreadable;
    // FILE_FLAG_OPEN_REPARSE_POINT opened the link itself and not its target, which is why the
    // attribute shows up here.
    if ((info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || !Private(file.Get()))
        return PrivateRead::kNotPrivate;
    const uint64_t size = uint64_t(info.nFileSizeHigh) << 32 | info.nFileSizeLow;
    // Tested before the resize, so an oversized file costs no memory.
    if (size > maxBytes) return PrivateRead::kUnreadable;
    contents.resize(size_t(size));
    size_t done = 0;
    bool ok = true;
    while (ok && done < contents.size()) {
        DWORD n = 0;
        // A read of 0 bytes means the file ended before its reported size; it has to end the loop,
        // which would otherwise make no progress.
        ok =
            ReadFile(file.Get(), contents.data() + done, DWORD(contents.size() - done), &n, nullptr) && n > 0;
        done += n;
    }
    if (ok) return PrivateRead::kRead;
    // Drops a partial read, so that contents are left only with kRead.
    contents.clear();
    return PrivateRead::kUnreadable;
}

// New folders and files take the ACL of the folder above, which for the
// default folder (LOCALAPPDATA) is the user's alone.
PrivateWrite WritePrivateFile(const std::string& folder, const std::string& name,
                              const std::string& contents) {
    const std::wstring wideFolder = win32::WideOfUtf8(folder);
    if (!MakeFolders(wideFolder)) return PrivateWrite::kFailed;
    {
        // The inner scope closes the folder's handle before the writing begins.
        win32::FileHandle dir(OpenFolder(wideFolder));
        if (!dir.IsOpen()) return PrivateWrite::kFailed;
        if (!Private(dir.Get())) return PrivateWrite::kNotPrivate;
    }
    ULARGE_INTEGER available;
    // If the free space cannot be queried, the write is tried anyway. Otherwise it needs the size
    // of the contents plus 65536 bytes.
    if (GetDiskFreeSpaceExW(wideFolder.c_str(), &available, nullptr, nullptr) &&
        available.QuadPart < uint64_t(contents.size()) + 65536)
        return PrivateWrite::kNoRoom;
    RemoveStaleTemporaries(wideFolder, ExtensionOf(name));
    // Unique among processes (process id) and among writes of this one (counter).
    static std::atomic<unsigned> writes{0};
    // The temporary lies in the target's own folder, so the final move stays on one volume and
    // needs no copying.
    const std::wstring temporary =
        wideFolder + L"\\" +
        win32::WideOfUtf8(TemporaryName(name, GetCurrentProcessId(), NowNs() / 1'000'000'000, writes++));
    // CREATE_NEW fails if the name is already taken, and share mode 0 keeps others from opening
    // the file while it is incomplete.
    win32::FileHandle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen()) return PrivateWrite::kFailed;
    const bool written = WriteAll(file.Get(), contents);
    // Closed even after a failed write: the handle shares nothing, so while it is open neither the
    // move nor the delete below could succeed.
    const bool closed = file.Close();
    // rename() cannot replace an existing file on Windows; MoveFileExW can,
    // in one step that readers see as the old file or the new one.
    if (written && closed &&
        MoveFileExW(temporary.c_str(), (wideFolder + L"\\" + win32::WideOfUtf8(name)).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return PrivateWrite::kWritten;
    // Reached when the write, the close or the move failed; the file under the final name has not
    // been replaced then.
    DeleteFileW(temporary.c_str());
    return PrivateWrite::kFailed;
}

}  // namespace ks::platform
