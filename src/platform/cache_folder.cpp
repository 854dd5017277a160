// SPDX-License-Identifier: MIT
#include "platform/cache_folder.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <vector>

#include "platform/file_write.h"
#include "platform/temporary_name.h"
#include "platform/trace.h"
#include "platform/whole_file.h"

namespace ks::platform {
namespace {

const char* NonEmpty(const char* name) {
    const char* value = std::getenv(name);
    return value && value[0] ? value : nullptr;
}

// mkdir -p; folders it creates are private to the user, as caches are.
bool MakeFolders(const std::string& folder) {
    struct stat info;
    if (stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(folder.substr(0, slash))) return false;
    return mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Only its owner (the user, or root, who can write anything anyway) can
// have written it.
bool Private(const struct stat& info) {
    return (info.st_uid == geteuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Closes a descriptor on every way out.
struct Descriptor {
    int fd;
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// The folder, links followed, opened so that what is checked is what is
// used afterwards; -1 when it cannot be opened.
int OpenFolder(const std::string& folder) { return open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

// Room for `bytes` more under the file-size limit and on the folder's file
// system; a write that would not fit is not begun.
bool Fits(int folderFd, uint64_t bytes) {
    struct rlimit limit;
    if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && bytes > limit.rlim_cur)
        return false;
    struct statvfs space;
    if (fstatvfs(folderFd, &space) != 0) return true;  // unknown: the write itself will tell
    const uint64_t block = space.f_frsize ? space.f_frsize : space.f_bsize;
    // One block more for the file's own bookkeeping.
    return uint64_t(space.f_bavail) > (bytes + block - 1) / block;
}

// Removes the stale temporaries of files ending in `extension` that the
// user owns; anyone else's are left alone.
void RemoveStaleTemporaries(int folderFd, const std::string& extension) {
    const int listed = dup(folderFd);
    if (listed < 0) return;
    DIR* dir = fdopendir(listed);
    if (!dir) {
        close(listed);
        return;
    }
    std::vector<std::string> stale;
    const int64_t now = int64_t(time(nullptr));
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (!IsStaleTemporary(name, extension, now)) continue;
        struct stat info;
        if (fstatat(folderFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == geteuid())
            stale.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : stale) unlinkat(folderFd, name.c_str(), 0);
}

}  // namespace

bool FontIndexFolder(std::string& folder) {
    if (std::getenv("KS_FONTMGR_NO_CACHE")) {
        KS_TRACE_AT(kIndex, 2, "font index off: KS_FONTMGR_NO_CACHE is set");
        return false;
    }
    if (const char* named = NonEmpty("KS_FONTMGR_CACHE_DIR")) {
        folder = named;
    } else if (const char* cache = NonEmpty("XDG_CACHE_HOME")) {
        folder = std::string(cache) + "/ksfontmgr";
    } else if (const char* home = NonEmpty("HOME")) {
        folder = std::string(home) + "/.cache/ksfontmgr";
    } else {
        KS_TRACE_AT(kIndex, 1,
                    "font index off: neither KS_FONTMGR_CACHE_DIR, XDG_CACHE_HOME nor HOME is set");
        return false;
    }
    KS_TRACE_AT(kIndex, 2, "font index folder %s", folder.c_str());
    return true;
}

PrivateRead ReadPrivateFile(const std::string& folder, const std::string& name, size_t maxBytes,
                            std::string& contents) {
    contents.clear();
    const Descriptor dir(OpenFolder(folder));
    if (dir.fd < 0) return errno == ENOENT ? PrivateRead::kMissing : PrivateRead::kUnreadable;
    struct stat info;
    if (fstat(dir.fd, &info) != 0) return PrivateRead::kUnreadable;
    if (!Private(info)) return PrivateRead::kNotPrivate;
    // O_NOFOLLOW: a link, wherever it points, is not the user's own file.
    const Descriptor file(openat(dir.fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW));
    if (file.fd < 0)
        return errno == ENOENT  ? PrivateRead::kMissing
               : errno == ELOOP ? PrivateRead::kNotPrivate
                                : PrivateRead::kUnreadable;
    if (fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode)) return PrivateRead::kUnreadable;
    if (!Private(info)) return PrivateRead::kNotPrivate;
    if (uint64_t(info.st_size) > maxBytes) return PrivateRead::kUnreadable;
    contents.resize(size_t(info.st_size));
    if (ReadExactly(file.fd, contents.data(), contents.size())) return PrivateRead::kRead;
    contents.clear();
    return PrivateRead::kUnreadable;
}

bool ProcessGone(int64_t pid) { return pid <= 0 || (kill(pid_t(pid), 0) != 0 && errno == ESRCH); }

PrivateWrite WritePrivateFile(const std::string& folder, const std::string& name,
                              const std::string& contents) {
    if (!MakeFolders(folder)) return PrivateWrite::kFailed;
    const Descriptor dir(OpenFolder(folder));
    struct stat info;
    if (dir.fd < 0 || fstat(dir.fd, &info) != 0) return PrivateWrite::kFailed;
    if (!Private(info)) return PrivateWrite::kNotPrivate;
    if (!Fits(dir.fd, contents.size())) return PrivateWrite::kNoRoom;
    RemoveStaleTemporaries(dir.fd, ExtensionOf(name));
    // Unique among processes (pid) and among writes of this one (counter).
    static std::atomic<unsigned> writes{0};
    const std::string temporary = TemporaryName(name, getpid(), int64_t(time(nullptr)), writes++);
    const int fd =
        openat(dir.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return PrivateWrite::kFailed;
    const bool written = WriteWhole(fd, contents.data(), contents.size());
    const bool closed = close(fd) == 0;
    if (written && closed && renameat(dir.fd, temporary.c_str(), dir.fd, name.c_str()) == 0)
        return PrivateWrite::kWritten;
    unlinkat(dir.fd, temporary.c_str(), 0);
    return PrivateWrite::kFailed;
}

}  // namespace ks::platform
