// SPDX-License-Identifier: MIT
#include "platform/folder_tree.h"

#include <algorithm>

#include "platform/file_stamp.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::platform {
namespace {

// Turns a root folder into a flat list of folders by an iterative depth-first walk. Paths are
// UTF-8 inside and UTF-16 at the walker's edges, and folders are told apart by device and inode,
// not by path. The walker keeps its seen set and its count between calls to Walk, so a later root
// skips what an earlier one covered and both share one limit. MarkListed has to come before the
// Walk whose output should leave that folder out.
bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Child(const std::string& folder, const std::string& name) {
    // A root that ends in its separator gets no second one: "/" and "usr" give "/usr".
    return !folder.empty() && IsSeparator(folder.back()) ? folder + name : folder + "/" + name;
}

// Subfolder names of `folder` (links to folders included), sorted.
std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    std::u16string wide;
    Utf8ToUtf16(folder.data(), folder.size(), false, wide);
    std::vector<DirectoryEntry> entries;
    if (!ListDirectory(wide, entries)) return names;
    for (const DirectoryEntry& entry : entries) {
        if (!entry.isDirectory || entry.name == u"." || entry.name == u"..") continue;
        names.push_back(Utf16ToUtf8(entry.name.data(), entry.name.size()));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string Narrow(const std::u16string& wide) { return Utf16ToUtf8(wide.data(), wide.size()); }

std::u16string Widen(const std::string& narrow) {
    std::u16string wide;
    Utf8ToUtf16(narrow.data(), narrow.size(), false, wide);
    return wide;
}

}  // namespace

std::string WithoutTrailingSeparator(std::string path) {
    // "C:" without its separator would mean the drive's current folder, so "C:\" is kept whole;
    // the size test in the loop does the same for "/".
    const bool driveRoot = path.size() == 3 && path[1] == ':' && IsSeparator(path[2]);
    while (path.size() > 1 && IsSeparator(path.back()) && !driveRoot) path.pop_back();
    return path;
}

bool IdentityOfFolder(const std::string& path, FolderIdentity& identity) {
    const FileStamp stamp = StampOf(path);
    if (stamp.kind != FileKind::kDirectory) return false;
    identity = {stamp.device, stamp.inode};
    return true;
}

bool FolderTreeWalker::Walk(const std::u16string& root, std::vector<std::u16string>& folders) {
    bool rootTaken = false;
    bool atRoot = true;
    // Depth first, a folder before its subfolders; the stack holds the
    // folders still to visit, the next one on top.
    std::vector<std::string> pending{WithoutTrailingSeparator(Narrow(root))};
    while (!pending.empty() && walked_ < limit_) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        const bool isRoot = std::exchange(atRoot, false);
        FolderIdentity identity;
        // The insert tests and records in one step. A link back to a parent has the parent's
        // identity, so it is dropped here, uncounted and with nothing pushed.
        if (!IdentityOfFolder(folder, identity) || !seen_.insert(identity).second) continue;
        ++walked_;
        rootTaken = rootTaken || isRoot;
        if (listed_.count(identity) == 0) {
            KS_TRACE_AT(kSysfonts, 3, "folder %s", folder.c_str());
            folders.push_back(Widen(folder));
        }
        const std::vector<std::string> names = SubfolderNames(folder);
        // Pushed in reverse because the stack pops from its end: a, b, c go in as c, b, a, and a
        // is visited next.
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            pending.push_back(Child(folder, *name));
    }
    if (!pending.empty())
        KS_TRACE_AT(kSysfonts, 1, "%s: walk stopped at the limit of %zu folders", Narrow(root).c_str(),
                    limit_);
    return rootTaken;
}

void FolderTreeWalker::MarkListed(const std::u16string& folder) {
    FolderIdentity identity;
    if (IdentityOfFolder(WithoutTrailingSeparator(Narrow(folder)), identity)) listed_.insert(identity);
}

bool FolderTreeWalker::Seen(const std::u16string& folder) const {
    FolderIdentity identity;
    return IdentityOfFolder(WithoutTrailingSeparator(Narrow(folder)), identity) && seen_.count(identity) != 0;
}

}  // namespace ks::platform
