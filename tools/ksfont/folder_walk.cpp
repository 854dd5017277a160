// SPDX-License-Identifier: MIT
#include "folder_walk.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "tool_error.h"

namespace fs = std::filesystem;

namespace {

// A tree of links can be made to look endless; no font set has this many.
constexpr size_t kMaxFolders = 100000;

std::string Child(const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
}

// Files and subfolder names of `folder`; false with `error` set when it
// cannot be listed.
bool Read(const std::string& folder, std::vector<std::string>& files, std::vector<std::string>& subfolders,
          std::error_code& error) {
    // The iterator calls that take an error code report a failure through `error` instead of
    // throwing. A failed open or step ends the loop, and the test after it tells that failure from
    // the plain end of the folder.
    for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        // An entry whose type cannot be read, such as a link with no target, counts as a file. Its
        // error stays out of `error`, which would otherwise end the listing.
        std::error_code ignored;
        const std::string name = it->path().filename().string();
        if (it->is_directory(ignored))  // follows a link
            subfolders.push_back(name);
        else
            files.push_back(Child(folder, name));
    }
    if (error) return false;
    std::sort(files.begin(), files.end());
    std::sort(subfolders.begin(), subfolders.end());
    return true;
}

}  // namespace

FolderListing ListFolder(const std::string& folder) {
    FolderListing listing;
    std::vector<std::string> subfolders;
    std::error_code error;
    if (!Read(folder, listing.files, subfolders, error))
        throw ToolError("cannot read folder " + folder + ": " + error.message());
    listing.folders = subfolders.size();
    return listing;
}

std::vector<std::string> FolderTree(const std::string& root) {
    std::vector<std::string> folders;
    std::set<fs::path> seen;
    std::vector<std::string> pending{root};
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        std::error_code error;
        const fs::path identity = fs::canonical(folder, error);
        // The canonical path has its links resolved, so a folder reached by two paths is listed
        // once, under the path met first, and a link back to a parent cannot loop.
        if (error || !seen.insert(identity).second) continue;
        std::vector<std::string> files, subfolders;
        if (!Read(folder, files, subfolders, error)) {
            // The root is popped first and stored before its subfolders are pushed, so an empty
            // list here means that the root itself failed.
            if (folders.empty()) throw ToolError("cannot read folder " + folder + ": " + error.message());
            PrintWarning("cannot read folder " + folder + ": " + error.message() + "; left out");
            continue;
        }
        // Tested before the push: 100000 folders pass and one more is an error.
        if (folders.size() == kMaxFolders)
            throw ToolError("more than " + std::to_string(kMaxFolders) + " folders below " + root);
        folders.push_back(folder);
        // The last name pushed is the first popped, so names go on in reverse: for a and b, b is
        // pushed before a, and a comes out with its whole subtree before b.
        for (auto name = subfolders.rbegin(); name != subfolders.rend(); ++name)
            pending.push_back(Child(folder, *name));
    }
    return folders;
}
