// SPDX-License-Identifier: MIT
// What a file's metadata says about its contents, for the font index: a
// file whose stamp is unchanged is taken to hold what it held.
#ifndef KSFONTMGR_PLATFORM_FILE_STAMP_H
#define KSFONTMGR_PLATFORM_FILE_STAMP_H

#include <cstdint>
#include <string>
#include <vector>

namespace ks::platform {

enum class FileKind : uint8_t { kMissing = 0, kRegular = 1, kDirectory = 2, kSpecial = 3 };

struct FileStamp {
    FileKind kind = FileKind::kMissing;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t size = 0;
    int64_t modifiedNs = 0;  // modification time, ns since the epoch
    int64_t changedNs = 0;   // status change time

    bool operator==(const FileStamp&) const = default;
    // The weaker test of a file that a host rewrites by hand: it exists or
    // not alike, with the same size and modification time.
    bool SameSizeAndTime(const FileStamp& other) const {
        return (kind == FileKind::kMissing) == (other.kind == FileKind::kMissing) && size == other.size &&
               modifiedNs == other.modifiedNs;
    }
};

// The stamp of `path` (UTF-8) after following links; kMissing when it
// cannot be examined.
FileStamp StampOf(const std::string& path);

// A folder held open, whose entries are stamped relative to it, so that
// the system does not walk the folder's path again for each of them.
class OpenedFolder {
public:
    explicit OpenedFolder(const std::string& path);
    ~OpenedFolder();
    OpenedFolder(const OpenedFolder&) = delete;
    OpenedFolder& operator=(const OpenedFolder&) = delete;

    // The stamp of the entry `name` (no '/') after following links;
    // kMissing when it cannot be examined or the folder did not open.
    FileStamp StampOf(const std::string& name) const;

private:
    std::string path_;
    intptr_t handle_ = -1;
};

struct StampedEntry {
    std::string name;  // the entry's own name, as the system spells it
    FileStamp stamp;
};

// The entries of `directory` (UTF-8) except "." and "..", in the order the
// system lists them, each with its stamp. False when it cannot be listed.
bool ListStamped(const std::string& directory, std::vector<StampedEntry>& entries);

// The system's clock, ns since the epoch.
int64_t NowNs();

}  // namespace ks::platform

#endif
