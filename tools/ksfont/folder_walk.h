// SPDX-License-Identifier: MIT
// Font folders as the library reads them: one folder's files, and a folder
// tree in the order the library walks the system's font folders.
#ifndef KSFONT_FOLDER_WALK_H
#define KSFONT_FOLDER_WALK_H

#include <string>
#include <vector>

struct FolderListing {
    std::vector<std::string> files;  // every entry that is not a folder, sorted
    size_t folders = 0;              // subfolders (links to folders included)
};

// What `folder` holds; ToolError when it cannot be listed (with the reason).
FolderListing ListFolder(const std::string& folder);

// `root` and every folder below it, depth first, a folder before its
// subfolders, subfolders by name, links to folders followed and each folder
// once: the library's walk of a system font folder. ToolError when `root`
// cannot be listed; a subfolder that cannot be is left out with a warning.
std::vector<std::string> FolderTree(const std::string& root);

#endif
