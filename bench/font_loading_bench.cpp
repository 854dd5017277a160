// SPDX-License-Identifier: MIT
// FontLibLoadFonts on one flat folder of real fonts from Debian's packages
// (DejaVu TrueType, URW Type 1 and CFF OpenType, a WenQuanYi collection),
// beside the least any loader must do: open every face with FreeType, read
// its style flags and walk its name table. And a cold load of a small
// folder with its files read on one thread or two, which sets the number of
// files from which a second thread reads ahead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include "bench_scope.h"
#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/registration_library.h"
#include "ksfontmgr/ksfontmgr.h"
#include "registry/folder_scan.h"

namespace {

namespace fs = std::filesystem;

// Times the loading of installed fonts from temporary copies, so that the sources stay untouched
// and the folder holds no subfolders. The function-local static in Folder() fills one shared
// folder, which two benchmarks use: the FreeType walk goes through its list of files, while the
// library load gets only its path. The cold-load benchmark builds a smaller folder of its own for
// each run and passes its index settings directly to the loader. Timing is paused around the setup
// and teardown of each library load.
const char* const kSources[][2] = {
    {"/usr/share/fonts/truetype/dejavu", ".ttf"},
    {"/usr/share/fonts/truetype/wqy", ".ttc"},
    {"/usr/share/fonts/type1/urw-base35", ".t1"},
    {"/usr/share/fonts/opentype/urw-base35", ".otf"},
};

// The folder is made once per run and removed at exit.
class FontFolder {
public:
    FontFolder() {
        path_ = fs::temp_directory_path() / ("ksfontmgr-bench-" + std::to_string(getpid()));
        fs::create_directories(path_);
        for (const auto& [folder, extension] : kSources) {
            // With an error code, a source folder that is not installed gives an empty loop
            // instead of an exception, so the benchmarks run on whatever fonts are present.
            std::error_code missing;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing)) {
                if (entry.path().extension() != extension) continue;
                // Without overwriting, copy_file would throw on a name already in the folder, be
                // it from another source or left by an earlier process with the same id.
                fs::copy_file(entry.path(), path_ / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
                files_.push_back((path_ / entry.path().filename()).string());
            }
        }
    }
    ~FontFolder() {
        // The error code keeps a failed removal from throwing out of a destructor.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string Path() const { return path_.string(); }
    const std::vector<std::string>& Files() const { return files_; }

private:
    fs::path path_;
    std::vector<std::string> files_;
};

const FontFolder& Folder() {
    static const FontFolder folder;
    return folder;
}

void BM_FreeTypeNameWalk(benchmark::State& state) {
    const IsolatedUserFonts userFonts;
    FT_Library library;
    FT_Init_FreeType(&library);
    int faces = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the faces of one pass and not the sum over
        // iterations.
        faces = 0;
        for (const std::string& file : Folder().Files()) {
            // The number of faces is known only once a face is open. A collection of two starts
            // with count 1, opening index 0 raises it to 2, and index 1 is then read too. A face
            // that fails to open ends its file.
            FT_Long count = 1;
            for (FT_Long index = 0; index < count; ++index) {
                FT_Face face;
                if (FT_New_Face(library, file.c_str(), index, &face)) break;
                count = face->num_faces;
                benchmark::DoNotOptimize(face->style_flags);
                // Type 1 fonts have no sfnt name table, so their count is 0 and they cost only the
                // opening.
                const FT_UInt names = FT_Get_Sfnt_Name_Count(face);
                for (FT_UInt i = 0; i < names; ++i) {
                    FT_SfntName name;
                    FT_Get_Sfnt_Name(face, i, &name);
                    benchmark::DoNotOptimize(name.string);
                }
                FT_Done_Face(face);
                ++faces;
            }
        }
    }
    FT_Done_FreeType(library);
    state.counters["files"] = double(Folder().Files().size());
    state.counters["faces"] = faces;
}

void BM_LoadFonts(benchmark::State& state) {
    const IsolatedUserFonts userFonts;
    KsSArray<KsString> directories;
    directories.Add(KsString(Folder().Path().c_str()));
    int families = 0;
    for (auto _ : state) {
        // Each iteration loads into a new manager, so no families are left from the previous one,
        // and only FontLibLoadFonts is timed.
        state.PauseTiming();
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        FontLibSetFontDirectories(directories);
        state.ResumeTiming();
        FontLibLoadFonts();
        state.PauseTiming();
        // Read before the manager is deleted, since the count belongs to it.
        FontLibFontMgrExist(&families);
        FontLibDeleteFontMgr();
        state.ResumeTiming();
    }
    state.counters["families"] = families;
}

// A folder of the first `files` DejaVu fonts by name, and an index folder.
class SmallFolder {
public:
    explicit SmallFolder(size_t files)
        : path_(fs::temp_directory_path() / ("ksfontmgr-bench-small-" + std::to_string(getpid()))) {
        std::vector<fs::path> fonts;
        std::error_code missing;
        // Relies on the DejaVu entry being the first row of kSources.
        for (const fs::directory_entry& entry : fs::directory_iterator(kSources[0][0], missing))
            if (entry.path().extension() == kSources[0][1]) fonts.push_back(entry.path());
        // Directory order is unspecified; sorting makes every run with the same count use the same
        // files.
        std::sort(fonts.begin(), fonts.end());
        fs::create_directories(path_ / "fonts");
        // With fewer fonts installed than asked for, all of them are copied.
        for (size_t i = 0; i < std::min(files, fonts.size()); ++i)
            fs::copy_file(fonts[i], path_ / "fonts" / fonts[i].filename());
    }
    ~SmallFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    std::string Fonts() const { return (path_ / "fonts").string(); }
    // A sibling of the fonts folder, so index files never mix with the fonts being loaded. Only
    // the path is formed here.
    std::string Index() const { return (path_ / "index").string(); }

private:
    fs::path path_;
};

// Arguments: the folder's files; 1 when a second thread reads ahead, 0 when not.
void BM_ColdFolder(benchmark::State& state) {
    const IsolatedUserFonts userFonts;
    const SmallFolder folder(size_t(state.range(0)));
    const ks::ft::RegistrationLibrary library;
    ks::registry::IndexSettings settings = ks::registry::IndexSettingsFromEnvironment(library.Get());
    settings.enabled = true;
    settings.folder = folder.Index();
    // A threshold of 1 is met by any folder with a file, and SIZE_MAX by none, so the second
    // argument alone decides.
    settings.readAheadFrom = state.range(1) ? 1 : SIZE_MAX;
    ks::fontmgr::LoadOptions options;
    // Options keeps a pointer, so settings must outlive every load below.
    options.index = &settings;
    KsSArray<KsString> directories;
    directories.Add(KsString(folder.Fonts().c_str()));
    for (auto _ : state) {
        state.PauseTiming();
        std::error_code ignored;
        // Cold means without an index: a leftover from the previous iteration would spare the load
        // its work. The system's file cache is not dropped.
        fs::remove_all(folder.Index(), ignored);
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        FontLibSetFontDirectories(directories);
        state.ResumeTiming();
        ks::fontmgr::LoadFonts(*ks::fontmgr::g_fontMgr, options);
        state.PauseTiming();
        FontLibDeleteFontMgr();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_FreeTypeNameWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);
// Six sizes times two modes give 12 runs, so each size can be compared with and without reading
// ahead.
BENCHMARK(BM_ColdFolder)
    ->ArgsProduct({{1, 2, 3, 4, 6, 8}, {0, 1}})
    ->ArgNames({"files", "ahead"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
