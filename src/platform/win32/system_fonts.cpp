// SPDX-License-Identifier: MIT
#include "platform/system_fonts.h"

#include <windows.h>

#include <shlobj.h>

#include <set>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "platform/win32/wide.h"

namespace ks::platform {
namespace {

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
    std::set<FolderIdentity> taken;
    auto add = [&](const std::u16string& folder, bool keep) {
        FolderIdentity identity;
        if (!IdentityOfFolder(WithoutTrailingSeparator(Utf16ToUtf8(folder.data(), folder.size())), identity))
            return;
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
