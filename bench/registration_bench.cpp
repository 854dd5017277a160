// SPDX-License-Identifier: MIT
// Cost of growing the family table: every new family is first looked up
// among those already there, so the time per family must stay flat from
// 1,000 to 10,000 families. Once by name (FontLibAddFont), once through
// registration of generated font files (FontLibLoadAllFontOrvex).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMostFamilies = 10000;

// Writes `count` copies of the fixture font, each with its family name
// "KsTest Sans" (in the Macintosh and Windows records) replaced by a
// distinct name of the same length; FreeType does not check table sums.
class GeneratedFonts {
public:
    explicit GeneratedFonts(int count) {
        folder_ = fs::temp_directory_path() / ("ksfontmgr-gen-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        std::ifstream in(std::string(KS_BENCH_FIXTURES) + "/ks_sans.ttf", std::ios::binary);
        const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (int i = 0; i < count; ++i) {
            char name[12];
            std::snprintf(name, sizeof name, "Gen%08d", i);
            const std::string path = (folder_ / (std::string(name) + ".ttf")).string();
            std::ofstream(path, std::ios::binary) << Renamed(font, name);
            paths_.Add(KsString(path.c_str()));
        }
    }
    ~GeneratedFonts() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // The first `count` files.
    KsSArray<KsString> First(int count) const {
        KsSArray<KsString> some;
        for (int i = 0; i < count; ++i) some.Add(paths_[i]);
        return some;
    }

private:
    static std::string Renamed(std::string font, const std::string& name) {
        Replace(font, "KsTest Sans", name);
        Replace(font, Utf16Be("KsTest Sans"), Utf16Be(name));
        return font;
    }
    static std::string Utf16Be(const std::string& ascii) {
        std::string wide;
        for (char c : ascii) wide += {'\0', c};
        return wide;
    }
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    }

    fs::path folder_;
    KsSArray<KsString> paths_;
};

const GeneratedFonts& Generated() {
    static const GeneratedFonts fonts(kMostFamilies);
    return fonts;
}

std::vector<KsString> FamilyNames(int count) {
    std::vector<KsString> names;
    for (int i = 0; i < count; ++i) names.emplace_back(("Generated Family " + std::to_string(i)).c_str());
    return names;
}

void BM_AddFontFamilies(benchmark::State& state) {
    const IsolatedUserFonts userFonts;
    const std::vector<KsString> names = FamilyNames(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        state.ResumeTiming();
        for (const KsString& name : names) {
            FontLibAddFont(name, name, false, false);
            FontLibAddFont(name, name, true, false);  // a second style of a known family
        }
        state.PauseTiming();
        FontLibDeleteFontMgr();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["per_family"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddFontFamilies)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

void BM_RegisterGeneratedFonts(benchmark::State& state) {
    const IsolatedUserFonts userFonts;
    const KsSArray<KsString> paths = Generated().First(int(state.range(0)));
    int families = 0;
    for (auto _ : state) {
        state.PauseTiming();
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        state.ResumeTiming();
        FontLibLoadAllFontOrvex(paths);
        state.PauseTiming();
        FontLibFontMgrExist(&families);
        FontLibDeleteFontMgr();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
    state.counters["families"] = families;
    state.counters["per_family"] = benchmark::Counter(
        double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RegisterGeneratedFonts)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(kMostFamilies)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
