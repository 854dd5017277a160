// SPDX-License-Identifier: MIT
// What a host that sets no font directories pays at start: FontLibLoadFonts
// on this machine's whole installed font set (the folders of the system's
// fontconfig configuration with their subfolders), beside fontconfig's own
// listing of the same fonts from its warm cache, in process and as fc-list.
// Run outside ctest, so that the system's own configuration applies.
#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"
#include "platform/file_system.h"
#include "platform/system_fonts.h"

namespace {

// Files the library offers to registration: every file of every folder.
int CandidateFileCount() {
    int files = 0;
    std::vector<ks::platform::DirectoryEntry> entries;
    for (const std::u16string& folder : ks::platform::SystemFontFolders({})) {
        if (!ks::platform::ListDirectory(folder, entries)) continue;
        for (const ks::platform::DirectoryEntry& entry : entries) files += entry.isDirectory ? 0 : 1;
    }
    return files;
}

void BM_LoadSystemFonts(benchmark::State& state) {
    const IsolatedUserFonts systemOnly(IsolatedUserFonts::SystemFonts::kLoaded);
    int families = 0;
    for (auto _ : state) {
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        benchmark::DoNotOptimize(FontLibLoadFonts());
        FontLibFontMgrExist(&families);
        FontLibDeleteFontMgr();
    }
    state.counters["files"] = CandidateFileCount();
    state.counters["families"] = families;
}
BENCHMARK(BM_LoadSystemFonts)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Only the configuration and the walk over the folder trees.
void BM_SystemFontFolders(benchmark::State& state) {
    size_t folders = 0;
    for (auto _ : state) folders = ks::platform::SystemFontFolders({}).size();
    state.counters["folders"] = double(folders);
}
BENCHMARK(BM_SystemFontFolders)->Unit(benchmark::kMillisecond);

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

// fontconfig's in-process listing with valid caches: configuration, caches
// and one FcFontList of every file.
void BM_FontconfigListWarm(benchmark::State& state) {
    FcConfigDestroy(FcInitLoadConfigAndFonts());  // makes sure the caches are warm
    int files = 0;
    for (auto _ : state) {
        std::unique_ptr<FcConfig, ConfigRelease> config(FcInitLoadConfigAndFonts());
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
        FcFontSet* set = FcFontList(config.get(), pattern, objects);
        files = set ? set->nfont : 0;
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    state.counters["faces"] = files;
}
BENCHMARK(BM_FontconfigListWarm)->Unit(benchmark::kMillisecond);

// The same through the fc-list program, as a user times it.
void BM_FcListProgram(benchmark::State& state) {
    int lines = 0;
    for (auto _ : state) {
        FILE* out = popen("fc-list --format '%{file}\\n'", "r");
        if (!out) {
            state.SkipWithError("fc-list did not start");
            return;
        }
        lines = 0;
        for (int c; (c = std::fgetc(out)) != EOF;) lines += c == '\n';
        pclose(out);
    }
    state.counters["faces"] = lines;
}
BENCHMARK(BM_FcListProgram)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
