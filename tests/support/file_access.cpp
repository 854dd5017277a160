// SPDX-License-Identifier: MIT
#include "support/file_access.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kNobody = 65534;

// chmod replaces the whole mode, so the present bits are read and kept: 0600 with 0002 becomes
// 0602.
bool AddMode(const std::string& path, mode_t bits) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && chmod(path.c_str(), (info.st_mode & 07777) | bits) == 0;
}

}  // namespace

bool MakePrivate(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && chown(path.c_str(), geteuid(), getegid()) == 0 &&
           chmod(path.c_str(), S_ISDIR(info.st_mode) ? 0700 : 0600) == 0;
}

bool LetOthersWrite(const std::string& path) { return AddMode(path, 0002); }

bool LetGroupWrite(const std::string& path) { return AddMode(path, 0020); }

bool GiveToAnotherUser(const std::string& path) { return chown(path.c_str(), kNobody, kNobody) == 0; }

bool IsPrivate(const std::string& path) {
    struct stat info {};
    // lstat judges a link itself, not its target. The mask includes the set-id and sticky bits, so
    // a folder of mode 01700 does not pass.
    return lstat(path.c_str(), &info) == 0 && info.st_uid == geteuid() &&
           (info.st_mode & 07777) == (S_ISDIR(info.st_mode) ? 0700u : 0600u);
}

// umask returns the mask it replaces, which the destructor restores; the mask is shared by the
// whole process.
AllModesAllowed::AllModesAllowed() : old_(umask(0)) {}

AllModesAllowed::~AllModesAllowed() { umask(mode_t(old_)); }

bool RunsAsRoot() { return geteuid() == 0; }

// The group must change first: once setuid gives up root, setgid would be refused.
bool BecomeNobody() { return setgid(kNobody) == 0 && setuid(kNobody) == 0; }
