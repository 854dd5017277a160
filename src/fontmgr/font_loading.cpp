// The exported loading functions: scanning font directories, registering
// files, adding families by name, emptying the table.
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fontmgr/family_lookup.h"
#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "fontmgr/host_folder.h"
#include "ksfontmgr/fontlib.h"
#include "platform/file_system.h"
#include "registry/font_registration.h"
#include "registry/registration_library.h"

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
    if (ksplatform::UserFontsFolder(userFonts)) folders.push_back(userFonts);

    std::vector<KsString> candidates;
    std::vector<ksplatform::DirectoryEntry> entries;
    for (const std::u16string& folder : folders) {
        entries.clear();
        if (!ksplatform::ListDirectory(folder, entries)) continue;
        for (const ksplatform::DirectoryEntry& entry : entries) {
            if (entry.isDirectory) continue;
            const std::u16string path = folder + u"/" + entry.name;
            if (!IsProgramFile(path)) candidates.emplace_back(path.c_str());
        }
    }
    return candidates;
}

// Orders the table by family name ignoring case; names are upper-cased once.
void SortFamilies(KsFontMgr& manager) {
    KsSArray<FamilyRecord>& families = manager.Families;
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
    manager.NameIndex.Invalidate();
}

void ForgetNames(KsFontMgr& manager) { manager.NameCache.clear(); }

// Only files that FreeType reads are registered; the CAD kinds have no
// loader of their own.
void LoadFontsOfKind(const KsSArray<KsString>& paths, int kind) {
    if (kind != KS_FONT_TYPE_NONE || !g_fontMgr) return;
    const ksregistry::RegistrationLibrary library;
    for (const KsString& path : paths) ksregistry::RegisterFontFile(*g_fontMgr, path, library.Get());
    ForgetNames(*g_fontMgr);
}

}  // namespace

namespace ksloading {

bool LoadFonts(KsFontMgr& manager, const LoadOptions& options) {
    if (manager.Families.Count() != 0) return true;

    KsSArray<KsString> directories = manager.FontDirectories;
    if (directories.Count() == 0) AddHostFolderIfItHoldsDefaultFont(directories);
    const std::vector<KsString> candidates = CandidateFiles(directories);
    if (candidates.empty()) return false;

    const bool oneFont = std::getenv("KS_FONTMGR_ONEFONT") != nullptr;
    std::optional<ksregistry::RegistrationLibrary> registration;
    const FT_Library library = options.fullFreeType ? ksfreetype::Library() : registration.emplace().Get();
    for (const KsString& path : candidates) {
        if (ksregistry::RegisterFontFile(manager, path, library) != ksregistry::kNotUsable && oneFont) break;
    }
    SortFamilies(manager);
    ForgetNames(manager);
    kslookup::ResolveSymbolKey(manager);
    return manager.Families.Count() != 0;
}

}  // namespace ksloading

bool FontLibLoadFonts() { return g_fontMgr && ksloading::LoadFonts(*g_fontMgr, {}); }

void FontLibLoadAllFontOrvex(const KsSArray<KsString>& paths) { LoadFontsOfKind(paths, KS_FONT_TYPE_NONE); }

void FontLibLoadCatiaFont(const KsSArray<KsString>& paths) { LoadFontsOfKind(paths, KS_FONT_TYPE_CATIA); }

void FontLibLoadUGFont(const KsSArray<KsString>& paths) { LoadFontsOfKind(paths, KS_FONT_TYPE_UG); }

void FontLibLoadCreoFont(const KsSArray<KsString>& paths) {
    LoadFontsOfKind(paths, KS_FONT_TYPE_CREO_DEFAULT);
}

void FontLibAddFont(const KsString& familyName, const KsString& englishName, bool bold, bool italic) {
    if (!g_fontMgr) return;
    KsFontMgr& manager = *g_fontMgr;
    const int family = kslookup::SearchFamily(manager, familyName);
    const int slot = ksregistry::StyleSlot(bold, italic);
    // The name stands in the place of a file path.
    if (ksregistry::AddFamilyOrSlot(manager, family, familyName, englishName, {}, KS_FONT_TYPE_TRUETYPE, slot,
                                    familyName, 0))
        ForgetNames(manager);
}

void FontLibRemoveAllFonts() {
    if (!g_fontMgr) return;
    g_fontMgr->Families.RemoveAll();
    g_fontMgr->NameIndex.Invalidate();
    ForgetNames(*g_fontMgr);
}
