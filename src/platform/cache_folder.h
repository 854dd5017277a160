// SPDX-License-Identifier: MIT
// Where the font index is kept, and the file operations it needs: reads of
// files only the user can have written, and writes that readers never see
// half done and that never cost the host more than a failed write.
#ifndef KSFONTMGR_PLATFORM_CACHE_FOLDER_H
#define KSFONTMGR_PLATFORM_CACHE_FOLDER_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace ks::platform {

// The font index folder (UTF-8): $KS_FONTMGR_CACHE_DIR, else
// $XDG_CACHE_HOME/ksfontmgr, else $HOME/.cache/ksfontmgr. False when
// KS_FONTMGR_NO_CACHE is set (with any value) or no folder can be named.
// The folder is not created.
bool FontIndexFolder(std::string& folder);

enum class PrivateRead {
    kRead,        // `contents` holds the file
    kMissing,     // no folder or no file of that name
    kNotPrivate,  // the folder or the file could have been written by someone else
    kUnreadable,  // not a regular file, larger than allowed, or a read failed
};

// The whole of folder/name when the folder (links followed) and the file (a
// link is refused) both belong to the effective user or to root and neither
// can be written by group or others, and the file is a regular file of at
// most `maxBytes` bytes. `contents` is empty unless kRead.
PrivateRead ReadPrivateFile(const std::string& folder, const std::string& name, size_t maxBytes,
                            std::string& contents);

enum class PrivateWrite {
    kWritten,
    kNotPrivate,  // the folder exists and is not private to the user (as ReadPrivateFile)
    kNoRoom,      // over the file-size limit or the free space: nothing was written
    kFailed,      // the folder cannot be made or a step of the write failed
};

// Writes `contents` to folder/name, mode 0600, through a temporary file in
// the same folder renamed over the target, so a reader sees the old file or
// the new one, never a part. Creates the folder and missing parents with
// mode 0700. Leaves nothing behind when any step fails. Removes the stale
// temporary files of every file of the folder with the same extension as
// `name` (see IsStaleTemporary).
PrivateWrite WritePrivateFile(const std::string& folder, const std::string& name,
                              const std::string& contents);

// Whether no process of id `pid` exists now.
bool ProcessGone(int64_t pid);

}  // namespace ks::platform

#endif
