// SPDX-License-Identifier: MIT
// Loading: scanning font directories, registering files, sorting the table.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "fontmgr/font_loading.h"

#include "fontmgr/font_mgr.h"
#include "freetype/registration_library.h"
#include "lookup/host_folder.h"
#include "platform/cache_folder.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/folder_stamps.h"
#include "platform/system_fonts.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "registry/folder_scan.h"
#include "registry/font_registration.h"

namespace ks::fontmgr {

namespace {

bool IsCandidate(const std::u16string& path) { return !IsProgramFile(path); }

// The folders loading scans, in order: the font directories, then the
// system's font folders and the per-user fonts folder, whose list is kept
// beside the font index when there is one.
std::vector<std::u16string> FontFolders(const KsSArray<KsString>& directories, const LoadOptions& options) {
    std::vector<std::u16string> folders;
    for (const KsString& directory : directories) {
        folders.emplace_back(directory.Data() ? directory.Data() : u"");
    }
    platform::FolderListCache cache;
    bool keep = false;
    if (options.index) {
        keep = options.index->enabled;
        cache.folder = options.index->folder;
        cache.racyWindowNs = options.index->racyWindowNs;
    } else if (!options.fullFreeType) {
        keep = platform::FontIndexFolder(cache.folder);
    }
    for (std::u16string& folder :
         keep ? platform::SystemFontFolders(folders, cache) : platform::SystemFontFolders(folders))
        folders.push_back(std::move(folder));
    return folders;
}

// Every file (not subfolder) of each folder, in listing order; the
// current directory is never changed.
std::vector<KsString> CandidateFiles(const std::vector<std::u16string>& folders) {
    std::vector<KsString> candidates;
    std::vector<platform::DirectoryEntry> entries;
    for (const std::u16string& folder : folders) {
        entries.clear();
        if (!platform::ListDirectory(folder, entries)) continue;
        for (const platform::DirectoryEntry& entry : entries) {
            if (entry.isDirectory) continue;
            const std::u16string path = folder + u"/" + entry.name;
            if (IsCandidate(path)) candidates.emplace_back(path.c_str());
        }
    }
    return candidates;
}

// Every candidate opened in the process-wide library, none of it remembered.
bool RegisterWithEveryDriver(KsFontMgr& manager, const std::vector<std::u16string>& folders, bool oneFont) {
    const std::vector<KsString> candidates = CandidateFiles(folders);
    for (const KsString& path : candidates) {
        if (RegisterFontFile(manager, path, ft::Library()) != registry::RegistrationStatus::kNotUsable &&
            oneFont)
            break;
    }
    return !candidates.empty();
}

bool AllDifferent(const std::vector<std::u16string>& folders) {
    std::unordered_set<std::u16string_view> seen;
    for (const std::u16string& folder : folders) {
        if (!seen.insert(folder).second) return false;
    }
    return true;
}

// Folder by folder through the font index; false when no folder had a
// candidate.
bool RegisterIndexed(KsFontMgr& manager, const std::vector<std::u16string>& folders, bool oneFont,
                     const LoadOptions& options, registry::LoadedStamps& stamps) {
    const ft::RegistrationLibrary library;
    const registry::IndexSettings settings =
        options.index ? *options.index : registry::IndexSettingsFromEnvironment(library.Get());
    registry::IndexStats ignored;
    registry::IndexStats& stats = options.stats ? *options.stats : ignored;
    std::vector<std::unique_ptr<registry::FolderScan>> scans(folders.size());
    // Declared after the scans, so that its thread ends before their stamps go.
    platform::FolderStamper stamper(folders.size(), options.stampAheadFrom);
    const auto scanOf = [&](size_t f) {
        return std::make_unique<registry::FolderScan>(folders[f], IsCandidate, settings, stats, stamper);
    };
    // Every scan made before the first file registers lets the stamper take
    // the stamps of later folders meanwhile. A load that may stop early, or
    // that names a folder twice (its second scan reads the index the first
    // writes), makes each scan at its turn.
    if (!oneFont && AllDifferent(folders)) {
        for (size_t f = 0; f < folders.size(); ++f) scans[f] = scanOf(f);
        stamper.Close();
    }
    bool anyCandidate = false;
    for (size_t f = 0; f < folders.size(); ++f) {
        if (!scans[f]) scans[f] = scanOf(f);
        registry::FolderScan& scan = *scans[f];
        // One font asked for: no file past the first that gives a family is read.
        if (!oneFont) scan.StartReadAhead();
        anyCandidate = anyCandidate || scan.Count() != 0;
        // Room for a family per candidate at once: growing by a tenth at a
        // time copies every record of a large table dozens of times.
        registry::FamilyTable& families = manager.Families();
        families.Reserve(uint32_t(families.Count() + scan.Count()));
        bool stop = false;
        for (size_t i = 0; i < scan.Count() && !stop; ++i) {
            const registry::RegistrationStatus status =
                RegisterFileInfo(manager, scan.Path(i), scan.Info(i, library.Get()), scan.PfmName(i));
            stop = oneFont && status != registry::RegistrationStatus::kNotUsable;
        }
        scan.Save();
        scan.Record(stamps);
        if (stop) {
            stamps.conclusive = false;  // the folders after it are not known
            break;
        }
        scans[f].reset();  // every stamp of it was awaited
    }
    return anyCandidate;
}

}  // namespace

bool IsProgramFile(const std::u16string& path) {
    if (path.size() < 3) return false;
    const KsString tail(path.c_str() + path.size() - 3);
    return tail.CompareNoCase(u"dll") == 0 || tail.CompareNoCase(u"exe") == 0;
}

// Only files that FreeType reads are registered; the CAD kinds have no
// loader of their own.
void LoadFontsOfKind(KsFontMgr& manager, const KsSArray<KsString>& paths, int kind) {
    if (kind != KS_FONT_TYPE_NONE) return;
    const ft::RegistrationLibrary library;
    registry::LoadedStamps& loaded = manager.Loaded();
    for (const KsString& path : paths) {
        RegisterFontFile(manager, path, library.Get());
        if (loaded.loaded) {
            const std::string narrow = path.Data() ? platform::Utf16ToUtf8(path.Data()) : std::string();
            loaded.paths.emplace_back(narrow, platform::StampOf(narrow));
        }
    }
    manager.ForgetNames();
}

bool RevalidateFonts(KsFontMgr& manager, const LoadOptions& options) {
    const char* change = manager.Loaded().Changed(options.stampAheadFrom);
    if (!change) return false;
    KS_TRACE_AT(kIndex, 2, "revalidation: %s: loading again", change);
    KsSArray<KsString> paths;
    for (const auto& registered : manager.Loaded().paths) paths.Add(KsString(registered.first.c_str()));
    manager.Families().RemoveAll();
    manager.TableChanged();
    manager.SetSymbolFontKey(KsFontKey());
    manager.Loaded() = registry::LoadedStamps();
    LoadFonts(manager, options);
    LoadFontsOfKind(manager, paths, KS_FONT_TYPE_NONE);
    return true;
}

bool LoadFonts(KsFontMgr& manager, const LoadOptions& options) {
    if (manager.Families().Count() != 0) return true;

    KsSArray<KsString> directories = manager.FontDirectories();
    if (directories.Count() == 0) lookup::AddHostFolderIfItHoldsDefaultFont(directories);
    const std::vector<std::u16string> folders = FontFolders(directories, options);
    // Set (to any value): stop after the first file that gives a family.
    const bool oneFont = platform::EnvironmentHas("KS_FONTMGR_ONEFONT");
    registry::LoadedStamps stamps;
    stamps.loaded = !options.fullFreeType;
    const bool anyCandidate = options.fullFreeType
                                  ? RegisterWithEveryDriver(manager, folders, oneFont)
                                  : RegisterIndexed(manager, folders, oneFont, options, stamps);
    // Even a load that found nothing is checked again: fonts may come.
    manager.Loaded() = std::move(stamps);
    if (!anyCandidate) return false;
    manager.Families().Sort();
    manager.ForgetNames();
    manager.ResolveSymbolKey();
    return manager.Families().Count() != 0;
}

registry::RegistrationSettings RegistrationSettingsOf(const KsFontMgr& manager) {
    return {uint32_t(manager.LanguageId()), manager.SymbolFontName()};
}

namespace {

registry::RegistrationStatus RegisterWalked(KsFontMgr& manager, const KsString& path,
                                            const registry::FileInfo& file, const KsString& pfmName) {
    int symbolFamily = -1;
    const registry::RegistrationStatus status = registry::RegisterFileInto(
        manager.Families(), path, file, pfmName, RegistrationSettingsOf(manager), &symbolFamily);
    if (symbolFamily >= 0) manager.SetSymbolFontFamily(symbolFamily);
    return status;
}

}  // namespace

registry::RegistrationStatus RegisterFontFile(KsFontMgr& manager, const KsString& path, FT_Library library) {
    std::optional<ft::RegistrationLibrary> own;
    if (!library) library = own.emplace().Get();
    if (!library) return registry::RegistrationStatus::kNotUsable;
    const registry::FileInfo file = registry::ReadFontFile(library, path);
    registry::TraceWalkEnd(path, file, false);
    return RegisterWalked(manager, path, file, file.NeedsPfm() ? registry::PfmFaceName(path) : KsString());
}

registry::RegistrationStatus RegisterFileInfo(KsFontMgr& manager, const KsString& path,
                                              const registry::FileInfo& file, const KsString& pfmName) {
    registry::TraceWalkEnd(path, file, true);
    return RegisterWalked(manager, path, file, pfmName);
}

bool AddFamilyOrSlot(KsFontMgr& manager, int family, const KsString& name, const KsString& englishName,
                     const std::vector<Qorm::TString>& localizedNames, EFontType type, int slot,
                     const KsString& path, int faceIndex) {
    registry::FaceEntry entry{name, englishName, localizedNames, type, slot, 0, {}};
    const int appended = registry::AddFamilyOrSlot(manager.Families(), family, std::move(entry), path,
                                                   faceIndex, manager.SymbolFontName());
    if (appended < 0) return false;
    if (registry::NamesSymbolFont(name, manager.SymbolFontName())) manager.SetSymbolFontFamily(appended);
    return true;
}

}  // namespace ks::fontmgr
