// SPDX-License-Identifier: MIT
#include "platform/system_fonts.h"

#include <dirent.h>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::platform {
namespace {

std::u16string Widen(const std::string& narrow) {
    std::u16string wide;
    Utf8ToUtf16(narrow.data(), narrow.size(), false, wide);
    return wide;
}

std::string Narrow(const std::u16string& wide) { return Utf16ToUtf8(wide.data(), wide.size()); }

// "/a/b/" and "/a/b" are one folder; "/" stays.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string Child(const std::string& folder, const char* name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

bool IsFolder(int directoryFd, const dirent& entry) {
    if (entry.d_type != DT_DIR && entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat info;
    return fstatat(directoryFd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
}

// Subfolder names of `folder` (links to folders included), sorted.
std::vector<std::string> SubfolderNames(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (!listing) return names;
    const int fd = dirfd(listing);
    while (const dirent* entry = readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (IsFolder(fd, *entry)) names.emplace_back(entry->d_name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

bool FolderIdentity(const std::string& path, std::pair<unsigned long long, unsigned long long>& identity) {
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    identity = {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
    return true;
}

bool SystemFontsSwitchedOff() {
    const char* value = std::getenv(kNoSystemFontsVariable);
    return value && value[0] && std::strcmp(value, "0") != 0;
}

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct StrListRelease {
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};

}  // namespace

std::vector<std::u16string> FontconfigFontRoots() {
    std::vector<std::u16string> roots;
    // A configuration of our own: the process's default one (which a host
    // using fontconfig itself may hold) is neither built nor changed.
    std::unique_ptr<FcConfig, ConfigRelease> config(FcInitLoadConfig());
    if (!config) {
        KS_TRACE_AT(kSysfonts, 1, "fontconfig's configuration does not load: no system font folders");
        return roots;
    }
    std::unique_ptr<FcStrList, StrListRelease> dirs(FcConfigGetFontDirs(config.get()));
    if (!dirs) return roots;
    while (const FcChar8* dir = FcStrListNext(dirs.get())) {
        KS_TRACE_AT(kSysfonts, 2, "fontconfig names the font root %s", reinterpret_cast<const char*>(dir));
        roots.push_back(Widen(reinterpret_cast<const char*>(dir)));
    }
    return roots;
}

bool FolderTreeWalker::Walk(const std::u16string& root, std::vector<std::u16string>& folders) {
    bool rootTaken = false;
    bool atRoot = true;
    // Depth first, a folder before its subfolders; the stack holds the
    // folders still to visit, the next one on top.
    std::vector<std::string> pending{WithoutTrailingSlash(Narrow(root))};
    while (!pending.empty() && walked_ < limit_) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        const bool isRoot = std::exchange(atRoot, false);
        Identity identity;
        if (!FolderIdentity(folder, identity) || !seen_.insert(identity).second) continue;
        ++walked_;
        rootTaken = rootTaken || isRoot;
        if (listed_.count(identity) == 0) {
            KS_TRACE_AT(kSysfonts, 3, "folder %s", folder.c_str());
            folders.push_back(Widen(folder));
        }
        const std::vector<std::string> names = SubfolderNames(folder);
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            pending.push_back(Child(folder, name->c_str()));
    }
    if (!pending.empty())
        KS_TRACE_AT(kSysfonts, 1, "%s: walk stopped at the limit of %zu folders", Narrow(root).c_str(),
                    limit_);
    return rootTaken;
}

void FolderTreeWalker::MarkListed(const std::u16string& folder) {
    Identity identity;
    if (FolderIdentity(WithoutTrailingSlash(Narrow(folder)), identity)) listed_.insert(identity);
}

bool FolderTreeWalker::Seen(const std::u16string& folder) const {
    Identity identity;
    return FolderIdentity(WithoutTrailingSlash(Narrow(folder)), identity) && seen_.count(identity) != 0;
}

namespace {

// Walks one root, saying how many folders it gave.
void TraceWalk(FolderTreeWalker& walker, const std::u16string& root, std::vector<std::u16string>& folders) {
    const size_t before = folders.size();
    const bool taken = walker.Walk(root, folders);
    KS_TRACE_AT(kSysfonts, 2, "%s: %s, folders: %zu", Narrow(root).c_str(),
                taken ? "walked" : "missing or met before", folders.size() - before);
}

}  // namespace

std::vector<std::u16string> SystemFontFolders(const std::vector<std::u16string>& hostFolders) {
    std::vector<std::u16string> folders;
    std::u16string userFolder;
    const bool hasUserFolder = UserFontsFolder(userFolder);
    if (SystemFontsSwitchedOff()) {
        KS_TRACE_AT(kSysfonts, 2, "%s is set: only the per-user folder %s", kNoSystemFontsVariable,
                    hasUserFolder ? Narrow(userFolder).c_str() : "(none)");
        if (hasUserFolder) folders.push_back(userFolder);
        return folders;
    }
    FolderTreeWalker walker;
    for (const std::u16string& folder : hostFolders) walker.MarkListed(folder);
    for (const std::u16string& root : FontconfigFontRoots()) TraceWalk(walker, root, folders);
    if (hasUserFolder && !walker.Seen(userFolder)) TraceWalk(walker, userFolder, folders);
    KS_TRACE_AT(kSysfonts, 2, "%zu system font folders", folders.size());
    return folders;
}

}  // namespace ks::platform
