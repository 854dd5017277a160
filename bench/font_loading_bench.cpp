// SPDX-License-Identifier: MIT
// FontLibLoadFonts on one flat folder of real fonts from Debian's packages
// (DejaVu TrueType, URW Type 1 and CFF OpenType, a WenQuanYi collection),
// beside the least any loader must do: open every face with FreeType, read
// its style flags and walk its name table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"

namespace {

namespace fs = std::filesystem;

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
            std::error_code missing;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder, missing)) {
                if (entry.path().extension() != extension) continue;
                fs::copy_file(entry.path(), path_ / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
                files_.push_back((path_ / entry.path().filename()).string());
            }
        }
    }
    ~FontFolder() {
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
        faces = 0;
        for (const std::string& file : Folder().Files()) {
            FT_Long count = 1;
            for (FT_Long index = 0; index < count; ++index) {
                FT_Face face;
                if (FT_New_Face(library, file.c_str(), index, &face)) break;
                count = face->num_faces;
                benchmark::DoNotOptimize(face->style_flags);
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
        state.PauseTiming();
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        FontLibSetFontDirectories(directories);
        state.ResumeTiming();
        FontLibLoadFonts();
        state.PauseTiming();
        FontLibFontMgrExist(&families);
        FontLibDeleteFontMgr();
        state.ResumeTiming();
    }
    state.counters["families"] = families;
}

BENCHMARK(BM_FreeTypeNameWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFonts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
