// SPDX-License-Identifier: MIT
// Start-up cost of FontLibLoadFonts on this machine's fonts, each way side by
// side in one run: today's load (every FreeType driver, no index) against a
// cold start (registration library, index written), a warm start (index
// valid), a start with one file changed, a revalidation that finds nothing
// changed, and fontconfig's warm in-process listing of the same folders.
//
// Two font sets: "large" is every folder below fontconfig's font roots and
// below each folder that KS_BENCH_LARGE_FONTS names (colon-separated: a
// machine without the large font packages installed can unpack them
// elsewhere and name that folder); "base" leaves out the folders of the
// large font packages (Noto, TeX Gyre, Latin Modern, FreeFont), i.e. a base
// Debian system's fonts.
#include <benchmark/benchmark.h>

#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_scope.h"
#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/registration_library.h"
#include "ksfontmgr/ksfontmgr.h"
#include "platform/cache_folder.h"
#include "platform/folder_stamps.h"
#include "registry/folder_scan.h"
#include "registry/index_file.h"

namespace {

namespace fs = std::filesystem;
using namespace ks::fontmgr;
using namespace ks::registry;
using ks::ft::RegistrationLibrary;

bool IsLargePackageFolder(const std::string& folder) {
    for (const char* part : {"noto", "tex-gyre", "texgyre", "/lm", "lmodern", "freefont"}) {
        if (folder.find(part) != std::string::npos) return true;
    }
    return false;
}

struct FontSet {
    std::vector<std::string> folders;  // every folder, for the library
    std::vector<std::string> fcRoots;  // what fontconfig is given (it descends by itself)
    size_t files = 0;
};

// fontconfig's font roots, then those of KS_BENCH_LARGE_FONTS for the large set.
std::vector<std::string> SetRoots(bool large) {
    std::vector<std::string> tops;
    FcConfig* config = FcInitLoadConfig();
    FcStrList* roots = FcConfigGetFontDirs(config);
    while (const FcChar8* root = FcStrListNext(roots)) tops.emplace_back(reinterpret_cast<const char*>(root));
    FcStrListDone(roots);
    FcConfigDestroy(config);
    const char* extra = getenv("KS_BENCH_LARGE_FONTS");
    for (std::string rest = large && extra ? extra : ""; !rest.empty();) {
        const size_t colon = rest.find(':');
        if (colon != 0) tops.push_back(rest.substr(0, colon));
        rest = colon == std::string::npos ? "" : rest.substr(colon + 1);
    }
    return tops;
}

FontSet MakeSet(bool large) {
    FontSet set;
    for (const std::string& top : SetRoots(large)) {
        std::error_code error;
        if (!fs::is_directory(top, error)) continue;
        std::vector<std::string> below = {top};
        for (fs::recursive_directory_iterator it(top, error), end; !error && it != end; it.increment(error)) {
            if (it->is_directory(error)) below.push_back(it->path().string());
        }
        for (const std::string& folder : below) {
            if (!large && IsLargePackageFolder(folder)) continue;
            set.folders.push_back(folder);
            size_t here = 0;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
                here += entry.is_regular_file(error);
            set.files += here;
            // fontconfig gets the roots of the large set, the folders with files of the base set.
            if (large ? folder == top : here != 0) set.fcRoots.push_back(folder);
        }
    }
    return set;
}

const FontSet& Set(bool large) {
    static const FontSet base = MakeSet(false);
    static const FontSet all = MakeSet(true);
    return large ? all : base;
}

// A private index folder for the run.
class IndexFolder {
public:
    IndexFolder()
        : path_(fs::temp_directory_path() / ("ksfontmgr-index-bench-" + std::to_string(getpid()))) {}
    ~IndexFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    void Clear() const {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string Path() const { return path_.string(); }

private:
    fs::path path_;
};

const IndexFolder& Folder() {
    static const IndexFolder folder;
    return folder;
}

IndexSettings Settings(bool enabled) {
    const RegistrationLibrary library;
    IndexSettings settings = IndexSettingsFromEnvironment(library.Get());
    settings.enabled = enabled;
    settings.folder = Folder().Path();
    return settings;
}

// Loading through the index that `settings` describe.
LoadOptions IndexOptions(const IndexSettings& settings) {
    LoadOptions options;
    options.index = &settings;
    return options;
}

// A manager that has loaded the set's folders, and only those: neither the
// system's folders nor the user's.
void CreateAndLoad(const FontSet& set, const LoadOptions& options) {
    static const IsolatedUserFonts onlyTheSet;
    FontLibCreateFontMgr(KsFontMgrInitializationData());
    KsSArray<KsString> list;
    for (const std::string& folder : set.folders) list.Add(KsString(folder.c_str()));
    FontLibSetFontDirectories(list);
    LoadFonts(*g_fontMgr, options);
}

int LoadOnce(const FontSet& set, const LoadOptions& options) {
    CreateAndLoad(set, options);
    int families = 0;
    FontLibFontMgrExist(&families);
    FontLibDeleteFontMgr();
    return families;
}

void Report(benchmark::State& state, const FontSet& set, int families) {
    state.counters["files"] = double(set.files);
    state.counters["families"] = families;
}

// Today's FontLibLoadFonts: every driver, no index.
void BM_LoadToday(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    LoadOptions options;
    options.fullFreeType = true;
    int families = 0;
    for (auto _ : state) families = LoadOnce(set, options);
    Report(state, set, families);
}

// Registration library, no index at all.
void BM_LoadNoIndex(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    const IndexSettings settings = Settings(false);
    const LoadOptions options = IndexOptions(settings);
    int families = 0;
    for (auto _ : state) families = LoadOnce(set, options);
    Report(state, set, families);
}

// First start: no index yet; it is written. `readAheadFrom`: from how many
// files to read a folder reads them on two threads.
void LoadCold(benchmark::State& state, size_t readAheadFrom) {
    const FontSet& set = Set(state.range(0));
    IndexSettings settings = Settings(true);
    settings.readAheadFrom = readAheadFrom;
    const LoadOptions options = IndexOptions(settings);
    int families = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Folder().Clear();
        state.ResumeTiming();
        families = LoadOnce(set, options);
    }
    Report(state, set, families);
}

void BM_LoadCold(benchmark::State& state) { LoadCold(state, ks::registry::kReadAheadFrom); }

// The same with every file read on the loading thread.
void BM_LoadColdOneThread(benchmark::State& state) { LoadCold(state, SIZE_MAX); }

// The bytes of the set's index files, and of the coverage blocks in them.
struct IndexBytes {
    double total = 0;
    double coverage = 0;
};
IndexBytes IndexSize(const FontSet& set) {
    IndexBytes size;
    for (const std::string& folder : set.folders) {
        std::string bytes;
        DirectoryIndex index;
        if (ks::platform::ReadPrivateFile(Folder().Path(), IndexFileName(folder), kMaxIndexBytes, bytes) !=
                ks::platform::PrivateRead::kRead ||
            !DecodeIndex(bytes, index))
            continue;
        size.total += double(bytes.size());
        for (const IndexedFile& file : index.files) {
            for (const FaceInfo& face : file.file.faces) {
                // The form byte; then code pages, class, flags and the set.
                size.coverage += 1;
                if (face.coverage)
                    size.coverage += 4 + 1 + 1 +
                                     (face.coverage->Characters.Bits().empty()
                                          ? 4 + 4 * double(face.coverage->Characters.Ranges().size())
                                          : double(CharCoverage::kCoverageByteBound));
            }
        }
    }
    return size;
}

void BM_LoadWarm(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    const IndexSettings settings = Settings(true);
    LoadOptions options = IndexOptions(settings);
    Folder().Clear();
    LoadOnce(set, options);
    int families = 0;
    IndexStats stats;
    options.stats = &stats;
    for (auto _ : state) families = LoadOnce(set, options);
    Report(state, set, families);
    state.counters["files_read"] = double(stats.filesRead) / double(state.iterations());
    const IndexBytes size = IndexSize(set);
    state.counters["index_bytes"] = size.total;
    state.counters["coverage_bytes"] = size.coverage;
}

// The same with every stamp taken by the loading thread: the peer that
// shows what the second thread of the stamps gains.
void BM_LoadWarmOneThread(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    const IndexSettings settings = Settings(true);
    LoadOptions options = IndexOptions(settings);
    options.stampAheadFrom = ks::platform::kStampHere;
    Folder().Clear();
    LoadOnce(set, options);
    int families = 0;
    for (auto _ : state) families = LoadOnce(set, options);
    Report(state, set, families);
}

// The first folders of the base set, up to `files` files.
FontSet PartOfBase(size_t files) {
    FontSet part;
    std::error_code error;
    for (const std::string& folder : Set(false).folders) {
        size_t here = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
            here += entry.is_regular_file(error);
        if (part.files + here > files) continue;
        part.folders.push_back(folder);
        part.files += here;
    }
    return part;
}

// A warm load of part of the base set with its stamps taken by a second
// thread (second argument 1) or by the loading thread (0): where the
// thread starts to pay, for platform::kStampAheadFrom.
void BM_LoadWarmPart(benchmark::State& state) {
    const FontSet set = PartOfBase(size_t(state.range(0)));
    const IndexSettings settings = Settings(true);
    LoadOptions options = IndexOptions(settings);
    options.stampAheadFrom = state.range(1) ? 1 : ks::platform::kStampHere;
    Folder().Clear();
    LoadOnce(set, options);
    int families = 0;
    for (auto _ : state) families = LoadOnce(set, options);
    Report(state, set, families);
}

// FontLibDeleteFontMgr alone, of a manager that loaded the set warm: the
// part of BM_LoadWarm that frees the table.
void BM_DeleteLoaded(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    const IndexSettings settings = Settings(true);
    const LoadOptions options = IndexOptions(settings);
    Folder().Clear();
    const int families = LoadOnce(set, options);
    for (auto _ : state) {
        state.PauseTiming();
        CreateAndLoad(set, options);
        state.ResumeTiming();
        FontLibDeleteFontMgr();
    }
    Report(state, set, families);
}

// A revalidation that finds nothing changed, on a manager that loaded the
// set warm: the peer of BM_LoadWarm.
void BM_RevalidateUnchanged(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    const IndexSettings settings = Settings(true);
    const LoadOptions options = IndexOptions(settings);
    Folder().Clear();
    LoadOnce(set, options);
    CreateAndLoad(set, options);
    int reloads = 0;
    for (auto _ : state) reloads += RevalidateFonts(*g_fontMgr, options) ? 1 : 0;
    FontLibDeleteFontMgr();
    Report(state, set, 0);
    state.counters["reloads"] = reloads;
}

// The index entry of the set's largest font file no longer matches its
// stamp, as after the file was replaced: that one file is read again.
void BM_LoadOneFileChanged(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    const IndexSettings settings = Settings(true);
    const LoadOptions options = IndexOptions(settings);
    Folder().Clear();
    LoadOnce(set, options);
    // The folder and entry of the largest file with faces.
    std::string indexPath;
    DirectoryIndex spoiled;
    uint64_t largest = 0;
    for (const std::string& folder : set.folders) {
        std::string bytes;
        DirectoryIndex index;
        const std::string path = Folder().Path() + "/" + IndexFileName(folder);
        if (ks::platform::ReadPrivateFile(Folder().Path(), IndexFileName(folder), kMaxIndexBytes, bytes) !=
                ks::platform::PrivateRead::kRead ||
            !DecodeIndex(bytes, index))
            continue;
        for (IndexedFile& file : index.files) {
            if (!file.file.faces.empty() && file.stamp.size > largest) {
                largest = file.stamp.size;
                indexPath = path;
                file.stamp.size += 1;
                spoiled = index;
                file.stamp.size -= 1;
            }
        }
    }
    const std::string bytes = EncodeIndex(spoiled);
    int families = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ks::platform::WritePrivateFile(fs::path(indexPath).parent_path(), fs::path(indexPath).filename(),
                                       bytes);
        state.ResumeTiming();
        families = LoadOnce(set, options);
    }
    Report(state, set, families);
    state.counters["changed_bytes"] = double(largest);
}

// The family search on a loaded set right after the table changed, as after
// a load: the first questions by base walk the names, the next one builds
// the index by base. Second argument: the questions asked after each change,
// each of another family.
void BM_SearchAfterChange(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    const IndexSettings settings = Settings(true);
    const LoadOptions options = IndexOptions(settings);
    Folder().Clear();
    CreateAndLoad(set, options);
    FamilyTable& table = g_fontMgr->Families();
    std::vector<KsString> names;
    for (int64_t i = 0; i < state.range(1); ++i)
        names.push_back(table[int(size_t(i) * 7919 % table.Count())].Name);
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        table.Sort();  // a change: nothing moves, the index by base starts over
        g_fontMgr->ForgetNames();
        state.ResumeTiming();
        for (const KsString& name : names) found += g_fontMgr->SearchFamily(name) >= 0 ? 1 : 0;
    }
    Report(state, set, int(table.Count()));
    FontLibDeleteFontMgr();
    state.counters["found"] = double(found) / double(state.iterations());
}

// fontconfig with a warm cache: the system's configuration, as a real
// fontconfig program parses it, and the same folders are parsed, its fonts
// built from its caches and listed with the fields registration needs.
void BM_FontconfigWarmList(benchmark::State& state) {
    const FontSet& set = Set(state.range(0));
    std::string conf =
        "<?xml version=\"1.0\"?><fontconfig>"
        "<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>";
    for (const std::string& root : set.fcRoots) conf += "<dir>" + root + "</dir>";
    conf += "<cachedir>" + Folder().Path() + "-fc</cachedir></fontconfig>";
    int fonts = 0;
    const auto list = [&] {
        FcConfig* config = FcConfigCreate();
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(conf.c_str()), FcTrue);
        FcConfigBuildFonts(config);
        FcPattern* all = FcPatternCreate();
        FcObjectSet* fields = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_STYLE, FC_WEIGHT, FC_SLANT,
                                               FC_FILE, FC_INDEX, FC_FONTFORMAT, nullptr);
        FcFontSet* found = FcFontList(config, all, fields);
        fonts = found ? found->nfont : 0;
        if (found) FcFontSetDestroy(found);
        FcObjectSetDestroy(fields);
        FcPatternDestroy(all);
        FcConfigDestroy(config);
    };
    list();  // writes the caches
    for (auto _ : state) list();
    state.counters["fonts"] = fonts;
    std::error_code ignored;
    fs::remove_all(Folder().Path() + "-fc", ignored);
}

// Argument: 0 the base set, 1 the large set.
BENCHMARK(BM_LoadToday)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadNoIndex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadColdOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWarm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWarmOneThread)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWarmPart)->ArgsProduct({{100, 200, 300}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteLoaded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RevalidateUnchanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadOneFileChanged)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FontconfigWarmList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAfterChange)
    ->ArgsProduct({{1}, {1, FamilyNameIndex::kScansBeforeIndex, FamilyNameIndex::kScansBeforeIndex + 1, 100}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
