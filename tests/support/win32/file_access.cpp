// SPDX-License-Identifier: MIT
#include "support/file_access.h"

#include <windows.h>
// After windows.h:
#include <aclapi.h>
#include <sddl.h>

#include <vector>

namespace {

// The fuzz replays use this file without the library's internals, so it
// converts paths itself.
std::wstring WideOfUtf8(const std::string& utf8) {
    // The explicit length keeps a terminator out of n, and an empty path or a failed count gives
    // an empty string.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
    std::wstring wide(size_t(n > 0 ? n : 0), L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), n);
    return wide;
}

// A SID from its string form, freed with the object.
class Sid {
public:
    // Text that does not convert leaves sid_ null, which callers can test through Get().
    explicit Sid(const wchar_t* text) { ConvertStringSidToSidW(text, &sid_); }
    ~Sid() { LocalFree(sid_); }
    // A copy would free the same SID a second time.
    Sid(const Sid&) = delete;
    Sid& operator=(const Sid&) = delete;
    PSID Get() const { return sid_; }

private:
    PSID sid_ = nullptr;
};

// The user of this process.
std::vector<unsigned char> UserSid() {
    std::vector<unsigned char> buffer;
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return buffer;
    DWORD size = 0;
    // This first call has no buffer and is expected to fail; it only reports the size needed.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> user(size);
    if (size && GetTokenInformation(token, TokenUser, user.data(), size, &size)) {
        const PSID sid = reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
        // The SID pointer leads into `user`, which ends with this function, so the SID's own bytes
        // are copied out. The caller can pass data() wherever a PSID is wanted, and an empty
        // vector means that the lookup failed.
        buffer.assign(static_cast<unsigned char*>(sid), static_cast<unsigned char*>(sid) + GetLengthSid(sid));
    }
    CloseHandle(token);
    return buffer;
}

// Either bit alone counts as writing; FILE_GENERIC_WRITE, which GrantWrite asks for, contains
// both.
constexpr ACCESS_MASK kWrites = FILE_WRITE_DATA | FILE_APPEND_DATA;

// Whether the DACL of `path` has an allowing ACE for `sid` that writes.
bool AllowsWrite(const std::wstring& path, PSID sid) {
    // The DACL lies inside the descriptor's memory, so only the descriptor is freed, and not
    // before the loop is done.
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                              &dacl, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    bool found = false;
    for (DWORD i = 0; dacl && !found && i < dacl->AceCount; ++i) {
        void* entry = nullptr;
        // Deny entries and other ACE types grant nothing through this layout, so they are skipped
        // before the cast below.
        if (!GetAce(dacl, i, &entry) || static_cast<ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE)
            continue;
        const auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        // SidStart is the first DWORD of a SID stored inline at the end of the ACE, so its address
        // serves as the PSID.
        found = (allowed->Mask & kWrites) != 0 && EqualSid(const_cast<DWORD*>(&allowed->SidStart), sid);
    }
    LocalFree(descriptor);
    return found;
}

// Adds an ACE letting `sid` write `path`; true when the system kept it.
bool GrantWrite(const std::string& path, PSID sid) {
    const std::wstring wide = WideOfUtf8(path);
    PACL old = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &old,
                              nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    EXPLICIT_ACCESSW access{};
    access.grfAccessPermissions = FILE_GENERIC_WRITE;
    // GRANT_ACCESS adds to the rights `sid` already has, and passing `old` below carries the other
    // entries over into the new list.
    access.grfAccessMode = GRANT_ACCESS;
    access.grfInheritance = NO_INHERITANCE;
    access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
    access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
    access.Trustee.ptstrName = static_cast<LPWSTR>(sid);
    PACL acl = nullptr;
    // The new list is a separate allocation from the descriptor that holds `old`, so both are
    // freed. If the merge fails, acl stays null, which LocalFree accepts.
    const bool set =
        SetEntriesInAclW(1, &access, old, &acl) == ERROR_SUCCESS &&
        SetNamedSecurityInfoW(const_cast<wchar_t*>(wide.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, acl, nullptr) == ERROR_SUCCESS;
    LocalFree(acl);
    LocalFree(descriptor);
    // Reading the DACL back turns a call that reported success but left no such ACE into false.
    return set && AllowsWrite(wide, sid);
}

// The owner SID points into the descriptor, so the comparison has to come before LocalFree.
bool OwnedBy(const std::wstring& path, PSID sid) {
    PSID owner = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                              nullptr, nullptr, &descriptor) != ERROR_SUCCESS)
        return false;
    const bool same = owner && EqualSid(owner, sid);
    LocalFree(descriptor);
    return same;
}

// As in GrantWrite, success counts only once the new owner can be read back from the file.
bool SetOwner(const std::string& path, PSID sid) {
    const std::wstring wide = WideOfUtf8(path);
    return SetNamedSecurityInfoW(const_cast<wchar_t*>(wide.c_str()), SE_FILE_OBJECT,
                                 OWNER_SECURITY_INFORMATION, sid, nullptr, nullptr,
                                 nullptr) == ERROR_SUCCESS &&
           OwnedBy(wide, sid);
}

}  // namespace

// Replaces the whole DACL with full access for the process user and the system account, and makes
// the user the owner. Nothing is changed if either SID is unavailable.
bool MakePrivate(const std::string& path) {
    std::vector<unsigned char> user = UserSid();
    const Sid system(L"SY");
    if (user.empty() || !system.Get()) return false;
    EXPLICIT_ACCESSW access[2] = {};
    const PSID sids[2] = {user.data(), system.Get()};
    for (int i = 0; i < 2; ++i) {
        access[i].grfAccessPermissions = FILE_ALL_ACCESS;
        access[i].grfAccessMode = SET_ACCESS;
        // On a folder, files and subfolders created in it later inherit the same two entries.
        access[i].grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
        access[i].Trustee.TrusteeForm = TRUSTEE_IS_SID;
        access[i].Trustee.ptstrName = static_cast<LPWSTR>(sids[i]);
    }
    PACL acl = nullptr;
    // With no old list to merge, the result holds these two entries alone.
    if (SetEntriesInAclW(2, access, nullptr, &acl) != ERROR_SUCCESS) return false;
    const std::wstring wide = WideOfUtf8(path);
    // The protected flag stops entries of the parent folder from being inherited, which could
    // otherwise let further accounts in beside the two.
    const bool set = SetNamedSecurityInfoW(const_cast<wchar_t*>(wide.c_str()), SE_FILE_OBJECT,
                                           OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION |
                                               PROTECTED_DACL_SECURITY_INFORMATION,
                                           user.data(), nullptr, acl, nullptr) == ERROR_SUCCESS;
    LocalFree(acl);
    return set;
}

// Asks for an owner among the user, the system and the administrators, and for no writing ACE for
// three broad groups. Read access for others does not count against the file.
bool IsPrivate(const std::string& path) {
    const std::wstring wide = WideOfUtf8(path);
    std::vector<unsigned char> user = UserSid();
    // These are the SDDL abbreviations for the system, Administrators, Everyone, Users and
    // Authenticated Users.
    const Sid system(L"SY"), administrators(L"BA"), everyone(L"WD"), users(L"BU"), authenticated(L"AU");
    // Administrators is accepted because Windows can make that group the owner of what an elevated
    // process creates.
    return (OwnedBy(wide, user.data()) || OwnedBy(wide, system.Get()) ||
            OwnedBy(wide, administrators.Get())) &&
           !AllowsWrite(wide, everyone.Get()) && !AllowsWrite(wide, users.Get()) &&
           !AllowsWrite(wide, authenticated.Get());
}

// Holds no state change on Windows: neither construction nor destruction touches any file mode.
AllModesAllowed::AllModesAllowed() = default;

AllModesAllowed::~AllModesAllowed() = default;

bool RunsAsRoot() { return false; }

// Switching accounts is not done here, so the process keeps its user and the caller is told so.
bool BecomeNobody() { return false; }

// Everyone is one of the groups IsPrivate checks, so after a true answer IsPrivate is false for
// the same path.
bool LetOthersWrite(const std::string& path) {
    const Sid everyone(L"WD");
    return everyone.Get() && GrantWrite(path, everyone.Get());
}

// The built-in Users group plays the part of a file's group, and IsPrivate checks it too.
bool LetGroupWrite(const std::string& path) {
    const Sid users(L"BU");
    return users.Get() && GrantWrite(path, users.Get());
}

// Windows normally refuses to assign an arbitrary owner without the restore privilege, so false is
// an ordinary result for an unprivileged process.
bool GiveToAnotherUser(const std::string& path) {
    const Sid other(L"S-1-5-21-1004336348-1177238915-682003330-1001");
    return other.Get() && !EqualSid(other.Get(), UserSid().data()) && SetOwner(path, other.Get());
}
