// SPDX-License-Identifier: MIT
#include "platform/system_fonts.h"

#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <set>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/win32/file_handle.h"
#include "platform/win32/wide.h"

namespace ks::platform {
namespace {

// "C:\a\b\" and "C:\a\b" are one folder; "C:\" stays.
std::wstring WithoutTrailingSeparator(std::wstring path) {
    while (path.size() > 3 && (path.back() == L'\\' || path.back() == L'/')) path.pop_back();
    return path;
}

bool FolderIdentity(const std::wstring& path, std::pair<unsigned long long, unsigned long long>& identity) {
    const FileStamp stamp = win32::StampOfWide(path);
    if (stamp.kind != FileKind::kDirectory) return false;
    identity = {stamp.device, stamp.inode};
    return true;
}

std::vector<std::wstring> SubfolderNames(const std::wstring& folder) {
    std::vector<std::wstring> names, subfolders;
    std::vector<bool> isFolder;
    win32::ListFolder(folder, false, names, &isFolder);
    for (size_t i = 0; i < names.size(); ++i)
        if (isFolder[i]) subfolders.push_back(names[i]);
    std::sort(subfolders.begin(), subfolders.end());
    return subfolders;
}

bool SystemFontsSwitchedOff() {
    const char* value = EnvironmentValue(kNoSystemFontsVariable);
    return value && value[0] && std::string(value) != "0";
}

bool SystemFontsFolder(std::u16string& folder) {
    wchar_t path[MAX_PATH];
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_FONTS, FALSE)) return false;
    folder = win32::Units(path);
    return true;
}

}  // namespace

// Windows keeps its font folders outside any configuration.
std::vector<std::u16string> FontconfigFontRoots() { return {}; }

bool FolderTreeWalker::Walk(const std::u16string& root, std::vector<std::u16string>& folders) {
    bool rootTaken = false;
    bool atRoot = true;
    std::vector<std::wstring> pending{WithoutTrailingSeparator(win32::Wide(root))};
    while (!pending.empty() && walked_ < limit_) {
        const std::wstring folder = std::move(pending.back());
        pending.pop_back();
        const bool isRoot = std::exchange(atRoot, false);
        Identity identity;
        if (!FolderIdentity(folder, identity) || !seen_.insert(identity).second) continue;
        ++walked_;
        rootTaken = rootTaken || isRoot;
        if (listed_.count(identity) == 0) folders.push_back(win32::Units(folder));
        const std::vector<std::wstring> names = SubfolderNames(folder);
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            pending.push_back(folder + L"\\" + *name);
    }
    return rootTaken;
}

void FolderTreeWalker::MarkListed(const std::u16string& folder) {
    Identity identity;
    if (FolderIdentity(WithoutTrailingSeparator(win32::Wide(folder)), identity)) listed_.insert(identity);
}

bool FolderTreeWalker::Seen(const std::u16string& folder) const {
    Identity identity;
    return FolderIdentity(WithoutTrailingSeparator(win32::Wide(folder)), identity) &&
           seen_.count(identity) != 0;
}

// The fonts folder (CSIDL_FONTS), then the per-user fonts folder; each is
// scanned as a host directory is, without its subfolders, as Windows keeps
// its fonts in the two folders themselves.
std::vector<std::u16string> SystemFontFolders(const std::vector<std::u16string>& hostFolders) {
    std::vector<std::u16string> folders;
    std::u16string userFolder;
    const bool hasUserFolder = UserFontsFolder(userFolder);
    if (SystemFontsSwitchedOff()) {
        if (hasUserFolder) folders.push_back(userFolder);
        return folders;
    }
    std::set<std::pair<unsigned long long, unsigned long long>> taken;
    auto add = [&](const std::u16string& folder, bool keep) {
        std::pair<unsigned long long, unsigned long long> identity;
        if (!FolderIdentity(WithoutTrailingSeparator(win32::Wide(folder)), identity)) return;
        if (taken.insert(identity).second && keep) folders.push_back(folder);
    };
    for (const std::u16string& folder : hostFolders) add(folder, false);
    std::u16string systemFolder;
    if (SystemFontsFolder(systemFolder)) add(systemFolder, true);
    if (hasUserFolder) add(userFolder, true);
    return folders;
}

// Finding the Windows fonts folder costs nothing worth keeping.
std::vector<std::u16string> SystemFontFolders(const std::vector<std::u16string>& hostFolders,
                                              const FolderListCache&) {
    return SystemFontFolders(hostFolders);
}

}  // namespace ks::platform
