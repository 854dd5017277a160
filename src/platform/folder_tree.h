// SPDX-License-Identifier: MIT
// A tree of font folders walked once: each real folder once, a folder
// before its subfolders, links to folders followed and their loops ended.
// Portable: it asks the system only through ListDirectory and StampOf.
#ifndef KSFONTMGR_PLATFORM_FOLDER_TREE_H
#define KSFONTMGR_PLATFORM_FOLDER_TREE_H

#include <cstddef>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace ks::platform {

// No tree of font folders is walked past this many folders: a configured
// root such as "/" must not cost unbounded time and memory.
inline constexpr std::size_t kMaxSystemFontFolders = 16384;

// The system's identity of a folder (device or volume, inode or file
// index), the same for every path that reaches it.
using FolderIdentity = std::pair<unsigned long long, unsigned long long>;

// `path` (UTF-8) without separators at its end: "/a/b/" and "/a/b" are one
// folder; "/" and a drive's root ("C:\") stay. Both '/' and '\' separate,
// as in every path the library splits.
std::string WithoutTrailingSeparator(std::string path);

// The identity of the folder `path` (UTF-8) names, links followed; false
// when it names no folder.
bool IdentityOfFolder(const std::string& path, FolderIdentity& identity);

// `root` and every folder below it, in a stable order: a folder before its
// subfolders, subfolders sorted by name (byte order of UTF-8), each joined
// to its folder with '/'. Links to folders are followed; a real folder
// already seen is skipped with everything below it, so link loops end. At
// most `limit` folders are visited in all.
class FolderTreeWalker {
public:
    explicit FolderTreeWalker(std::size_t limit = kMaxSystemFontFolders) : limit_(limit) {}
    // Appends `root` and the folders below it to `folders`; true when `root`
    // itself was a folder not seen before.
    bool Walk(const std::u16string& root, std::vector<std::u16string>& folders);
    // Marks a folder as listed already (a host directory): it is not listed
    // again, but the folders below it are.
    void MarkListed(const std::u16string& folder);
    // Whether `folder` is a folder that Walk or MarkListed met.
    bool Seen(const std::u16string& folder) const;

private:
    std::set<FolderIdentity> seen_;
    std::set<FolderIdentity> listed_;
    std::size_t limit_;
    std::size_t walked_ = 0;
};

}  // namespace ks::platform

#endif
