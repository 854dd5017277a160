// The exported loading functions: scanning font directories, registering
// files, adding families by name, emptying the table.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "fontmgr/family_lookup.h"
#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "fontmgr/host_folder.h"
#include "ksfontmgr/fontlib.h"
#include "platform/file_system.h"
#include "registry/folder_scan.h"
#include "registry/font_registration.h"
#include "registry/registration_library.h"

namespace {

// Libraries and programs are never font files.
bool IsProgramFile(const std::u16string& path) {
    if (path.size() < 3) return false;
    const KsString tail(path.c_str() + path.size() - 3);
    return tail.CompareNoCase(u"dll") == 0 || tail.CompareNoCase(u"exe") == 0;
}

bool IsCandidate(const std::u16string& path) { return !IsProgramFile(path); }

// The folders loading scans, in order: the font directories, then the
// per-user fonts folder.
std::vector<std::u16string> FontFolders(const KsSArray<KsString>& directories) {
    std::vector<std::u16string> folders;
    for (const KsString& directory : directories) {
        folders.emplace_back(directory.Data() ? directory.Data() : u"");
    }
    std::u16string userFonts;
    if (ksplatform::UserFontsFolder(userFonts)) folders.push_back(userFonts);
    return folders;
}

// Every file (not subfolder) of each folder, in listing order; the
// current directory is never changed.
std::vector<KsString> CandidateFiles(const std::vector<std::u16string>& folders) {
    std::vector<KsString> candidates;
    std::vector<ksplatform::DirectoryEntry> entries;
    for (const std::u16string& folder : folders) {
        entries.clear();
        if (!ksplatform::ListDirectory(folder, entries)) continue;
        for (const ksplatform::DirectoryEntry& entry : entries) {
            if (entry.isDirectory) continue;
            const std::u16string path = folder + u"/" + entry.name;
            if (IsCandidate(path)) candidates.emplace_back(path.c_str());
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
namespace {

// Every candidate opened in the process-wide library, none of it remembered.
bool RegisterWithEveryDriver(KsFontMgr& manager, const std::vector<std::u16string>& folders, bool oneFont) {
    const std::vector<KsString> candidates = CandidateFiles(folders);
    for (const KsString& path : candidates) {
        if (ksregistry::RegisterFontFile(manager, path, ksfreetype::Library()) != ksregistry::kNotUsable && oneFont)
            break;
    }
    return !candidates.empty();
}

// Folder by folder through the font index; false when no folder had a
// candidate.
bool RegisterIndexed(KsFontMgr& manager, const std::vector<std::u16string>& folders, bool oneFont,
                     const LoadOptions& options) {
    const ksregistry::RegistrationLibrary library;
    const ksregistry::IndexSettings settings =
        options.index ? *options.index : ksregistry::IndexSettingsFromEnvironment(library.Get());
    ksregistry::IndexStats ignored;
    ksregistry::IndexStats& stats = options.stats ? *options.stats : ignored;
    bool anyCandidate = false;
    for (const std::u16string& folder : folders) {
        ksregistry::FolderScan scan(folder, IsCandidate, settings, stats);
        anyCandidate = anyCandidate || scan.Count() != 0;
        bool stop = false;
        for (size_t i = 0; i < scan.Count() && !stop; ++i) {
            const int status =
                ksregistry::RegisterFileInfo(manager, scan.Path(i), scan.Info(i, library.Get()), scan.PfmName(i));
            stop = oneFont && status != ksregistry::kNotUsable;
        }
        scan.Save();
        if (stop) break;
    }
    return anyCandidate;
}

}  // namespace

bool LoadFonts(KsFontMgr& manager, const LoadOptions& options) {
    if (manager.Families.Count() != 0) return true;

    KsSArray<KsString> directories = manager.FontDirectories;
    if (directories.Count() == 0) AddHostFolderIfItHoldsDefaultFont(directories);
    const std::vector<std::u16string> folders = FontFolders(directories);
    const bool oneFont = std::getenv("KS_FONTMGR_ONEFONT") != nullptr;
    const bool anyCandidate = options.fullFreeType ? RegisterWithEveryDriver(manager, folders, oneFont)
                                                   : RegisterIndexed(manager, folders, oneFont, options);
    if (!anyCandidate) return false;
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
