// SPDX-License-Identifier: MIT
// The folders that stand for the Windows fonts folder: the font folders of
// the system's fontconfig configuration and the per-user fonts folder.
#ifndef KSFONTMGR_PLATFORM_SYSTEM_FONTS_H
#define KSFONTMGR_PLATFORM_SYSTEM_FONTS_H

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/folder_tree.h"

namespace ks::platform {

// Set to anything but "" or "0", it leaves the system's font folders out:
// only the per-user fonts folder is scanned, as a host that ships all its
// fonts expects.
inline constexpr char kNoSystemFontsVariable[] = "KS_FONTMGR_NO_SYSTEM_FONTS";

// The font roots of the system's fontconfig configuration, in configuration
// order. Only the configuration is parsed (FONTCONFIG_FILE and
// FONTCONFIG_PATH apply); no font and no font cache is read. Empty when
// fontconfig has no configuration.
std::vector<std::u16string> FontconfigFontRoots();

// The folders scanned after the host's `hostFolders` in place of the
// Windows fonts folder: every folder of FontconfigFontRoots() walked as
// above, then the per-user fonts folder with its subfolders when the
// configuration did not name it. Folders equal to a host folder are left
// out (their subfolders are not). With kNoSystemFontsVariable set, only the
// per-user fonts folder itself, not its subfolders.
std::vector<std::u16string> SystemFontFolders(const std::vector<std::u16string>& hostFolders);

// Where SystemFontFolders keeps the list it found, so that a later start
// neither parses fontconfig's configuration nor walks the trees while the
// stamps of the configuration's files and folders (and of the user's
// configuration files that could appear), of the roots and of every folder
// found are unchanged and the environment fontconfig reads is the same.
struct FolderListCache {
    std::string folder;  // UTF-8; the list is the file kFolderListName in it
    // A stamp this close to the walk's clock proves nothing (timestamps are
    // coarse): such a list is not kept.
    int64_t racyWindowNs = 2'000'000'000;
};
inline constexpr char kFolderListName[] = "system-folders.list";

// SystemFontFolders through `cache`: the same folders.
std::vector<std::u16string> SystemFontFolders(const std::vector<std::u16string>& hostFolders,
                                              const FolderListCache& cache);

}  // namespace ks::platform

#endif
