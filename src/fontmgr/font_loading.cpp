// Loading: scanning font directories, registering files, sorting the table.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fontmgr/font_loading.h"

#include "fontmgr/family_lookup.h"
#include "fontmgr/font_mgr.h"
#include "fontmgr/host_folder.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "registry/font_registration.h"
#include "registry/registration_library.h"

namespace ks::fontmgr {

using registry::FamilyNameIndex;
using registry::FamilyRecord;

namespace {

// Libraries and programs are never font files.
bool IsProgramFile(const std::u16string& path) {
    if (path.size() < 3) return false;
    const KsString tail(path.c_str() + path.size() - 3);
    return tail.CompareNoCase(u"dll") == 0 || tail.CompareNoCase(u"exe") == 0;
}

// Every file (not subfolder) of each directory, in listing order; the
// current directory is never changed.
std::vector<KsString> CandidateFiles(const KsSArray<KsString>& directories) {
    std::vector<std::u16string> folders;
    for (const KsString& directory : directories) {
        folders.emplace_back(directory.Data() ? directory.Data() : u"");
    }
    std::u16string userFonts;
    if (platform::UserFontsFolder(userFonts)) folders.push_back(userFonts);

    std::vector<KsString> candidates;
    std::vector<platform::DirectoryEntry> entries;
    for (const std::u16string& folder : folders) {
        entries.clear();
        if (!platform::ListDirectory(folder, entries)) continue;
        for (const platform::DirectoryEntry& entry : entries) {
            if (entry.isDirectory) continue;
            const std::u16string path = folder + u"/" + entry.name;
            if (!IsProgramFile(path)) candidates.emplace_back(path.c_str());
        }
    }
    return candidates;
}

// Orders the table by family name ignoring case; names are upper-cased once.
void SortFamilies(KsFontMgr& manager) {
    KsSArray<FamilyRecord>& families = manager.Families();
    std::vector<std::pair<std::u16string, int>> order;
    order.reserve(families.Count());
    for (uint32_t i = 0; i < families.Count(); ++i) {
        order.emplace_back(FamilyNameIndex::UpperKey(families[int(i)].Name.Data()), int(i));
    }
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    KsSArray<FamilyRecord> sorted;
    sorted.SetCapacity(families.Count());
    for (const auto& entry : order) sorted.Add(families[entry.second]);
    families = sorted;
    manager.NameIndex().Invalidate();
}

}  // namespace

// Only files that FreeType reads are registered; the CAD kinds have no
// loader of their own.
void LoadFontsOfKind(KsFontMgr& manager, const KsSArray<KsString>& paths, int kind) {
    if (kind != KS_FONT_TYPE_NONE) return;
    const registry::RegistrationLibrary library;
    for (const KsString& path : paths) registry::RegisterFontFile(manager, path, library.Get());
    manager.ForgetNames();
}

bool LoadFonts(KsFontMgr& manager, const LoadOptions& options) {
    if (manager.Families().Count() != 0) return true;

    KsSArray<KsString> directories = manager.FontDirectories();
    if (directories.Count() == 0) AddHostFolderIfItHoldsDefaultFont(directories);
    const std::vector<KsString> candidates = CandidateFiles(directories);
    if (candidates.empty()) return false;

    // Set (to any value): stop after the first file that gives a family.
    const bool oneFont = platform::EnvironmentHas("KS_FONTMGR_ONEFONT");
    std::optional<registry::RegistrationLibrary> registration;
    const FT_Library library =
        options.fullFreeType ? registry::freetype::Library() : registration.emplace().Get();
    for (const KsString& path : candidates) {
        if (registry::RegisterFontFile(manager, path, library) != registry::RegistrationStatus::kNotUsable &&
            oneFont)
            break;
    }
    SortFamilies(manager);
    manager.ForgetNames();
    ResolveSymbolKey(manager);
    return manager.Families().Count() != 0;
}

}  // namespace ks::fontmgr
