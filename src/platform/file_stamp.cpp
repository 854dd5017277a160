// SPDX-License-Identifier: MIT
#include "platform/file_stamp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

namespace ks::platform {
namespace {

// Turns stat results into FileStamp values, for a path, a name within an open folder, or a whole
// listing. These routes share FromStat, and a failed stat gives a default FileStamp, whose kind is
// kMissing. Times become one nanosecond count: 2 s and 5 ns give 2000000005.
int64_t Ns(const timespec& time) { return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec; }

FileStamp FromStat(const struct stat& info) {
    FileStamp stamp;
    stamp.kind = S_ISREG(info.st_mode)   ? FileKind::kRegular
                 : S_ISDIR(info.st_mode) ? FileKind::kDirectory
                                         : FileKind::kSpecial;
    stamp.device = uint64_t(info.st_dev);
    stamp.inode = uint64_t(info.st_ino);
    stamp.size = uint64_t(info.st_size);
    stamp.modifiedNs = Ns(info.st_mtim);
    stamp.changedNs = Ns(info.st_ctim);
    return stamp;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? FromStat(info) : FileStamp();
}

// A failed open leaves handle_ at -1, which StampOf and the destructor test before using it.
OpenedFolder::OpenedFolder(const std::string& path)
    : path_(path), handle_(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenedFolder::~OpenedFolder() {
    if (handle_ >= 0) close(int(handle_));
}

FileStamp OpenedFolder::StampOf(const std::string& name) const {
    struct stat info;
    // With flags 0 fstatat follows links, so a dangling link comes out as kMissing.
    return handle_ >= 0 && fstatat(int(handle_), name.c_str(), &info, 0) == 0 ? FromStat(info) : FileStamp();
}

bool ListStamped(const std::string& directory, std::vector<StampedEntry>& entries) {
    entries.clear();
    DIR* listing = opendir(directory.c_str());
    if (!listing) return false;
    // The descriptor belongs to the listing and is closed by closedir, so it must not be closed
    // separately.
    const int fd = dirfd(listing);
    // The listing ends at the first entry that cannot be read, whatever the reason.
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        struct stat info;
        // An entry removed since readdir returned it is still listed, stamped kMissing.
        entries.push_back(
            {entry->d_name, fstatat(fd, entry->d_name, &info, 0) == 0 ? FromStat(info) : FileStamp()});
    }
    closedir(listing);
    return true;
}

int64_t NowNs() {
    timespec now;
    // Realtime counts from the same epoch as file times, so the two can be compared.
    clock_gettime(CLOCK_REALTIME, &now);
    return Ns(now);
}

}  // namespace ks::platform
