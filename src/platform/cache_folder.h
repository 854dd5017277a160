// Where the font index is kept, and the file operations it needs: bounded
// reads and writes that readers never see half done.
#ifndef KSFONTMGR_PLATFORM_CACHE_FOLDER_H
#define KSFONTMGR_PLATFORM_CACHE_FOLDER_H

#include <cstddef>
#include <string>

namespace ks::platform {

// The font index folder (UTF-8): $KS_FONTMGR_CACHE_DIR, else
// $XDG_CACHE_HOME/ksfontmgr, else $HOME/.cache/ksfontmgr. False when
// KS_FONTMGR_NO_CACHE is set (with any value) or no folder can be named.
// The folder is not created.
bool FontIndexFolder(std::string& folder);

// The whole of a regular file of at most `maxBytes` bytes; false when it
// cannot be read, is not a regular file or is larger.
bool ReadBoundedFile(const std::string& path, size_t maxBytes, std::string& contents);

// Writes `contents` to folder/name through a temporary file in the same
// folder renamed over the target, so a reader sees the old file or the new
// one, never a part. Creates the folder (and its parents) when missing.
// False, leaving nothing behind, when any step fails.
bool WriteFileAtomically(const std::string& folder, const std::string& name, const std::string& contents);

}  // namespace ks::platform

#endif
