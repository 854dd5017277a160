// SPDX-License-Identifier: MIT
#include "lookup/host_folder.h"

#include <string>
#include <vector>

#include "core/file_utils.h"
#include "platform/file_system.h"
#include "platform/host_module.h"

namespace ks::lookup {

void AddHostFolderIfItHoldsDefaultFont(KsSArray<KsString>& directories) {
    std::u16string modulePath;
    if (!ks::platform::LoadedModulePath(u"M4XLibs.dll", modulePath)) return;
    constexpr size_t units = Qorm::TFileUtils::kPathComponentUnits;
    std::vector<char16_t> folder(units), name(units), extension(units);
    Qorm::TFileUtils::SplitPath(modulePath.c_str(), folder.data(), name.data(), extension.data());
    // Going through data() builds the string from the text up to its terminator, because the
    // vector's full size would put unused units between folder and slash. The check precedes Add,
    // so a folder without the font is not appended.
    if (!ks::platform::IsReadable(std::u16string(folder.data()) + u"/DozuriRAV.otf")) return;
    directories.Add(KsString(folder.data()));
}

}  // namespace ks::lookup
