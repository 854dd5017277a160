// SPDX-License-Identifier: MIT
// Length estimates in CAD fonts described by large data font files and sections.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/ksfontmgr.h"

using namespace ks::fontmgr;

namespace {

constexpr int kRanges = 4000;
constexpr size_t kTextLength = 200;

// A section of kRanges one-code entries, every third code from U+0021 on,
// so that the last codes of the text sit deep in the list.
std::string LargeSection() {
    std::string section = "FontName=Wide\nAscent=100\nDescent=20\nCharSpacing=0.1\nChar=";
    for (int i = 0; i < kRanges; ++i) {
        const int code = 0x21 + 3 * i;
        section += std::to_string(code) + ":" + std::to_string(40 + i % 50) + ";";
        if (i % 20 == 19) section += "\n";
    }
    return section + "\n";
}

// 200 characters over about 100 distinct codes spread across the list.
KsString Text() {
    std::u16string text;
    for (size_t i = 0; i < kTextLength; ++i) text.push_back(char16_t(0x21 + 3 * ((i * 37) % 100) * 40));
    return KsString(text.c_str());
}

struct Host {
    std::string folder;
    std::string path;

    Host() {
        folder = (std::filesystem::temp_directory_path() / "ks-estimate-bench").string();
        std::filesystem::create_directories(folder);
        path = folder + "/fonts.dat";
        std::ofstream(path) << LargeSection();
    }
    ~Host() { std::filesystem::remove_all(folder); }

    void CreateManager() const {
        KsFontMgrInitializationData data;
        data.DataFontFilePath = KsString(path.c_str());
        FontLibCreateFontMgr(data);
    }
};

float Estimate(const KsString& text) {
    float lineSpacing, charSpacing, descent, ascent, heightRatio;
    bool fixedWidth = false, done = false;
    EPRCCharSet charSet;
    return FontLibEstimateLength(false, text, KsString(u"Wide"), KS_FONT_TYPE_UG, lineSpacing, charSpacing,
                                 descent, ascent, heightRatio, fixedWidth, charSet, done);
}

// Warm: the record and the widths of the text's characters are cached. The
// file is deleted after the warm-up, so a repeated estimate that read it
// would change the result.
void BM_EstimateWarm(benchmark::State& state) {
    Host host;
    host.CreateManager();
    const KsString text = Text();
    const float first = Estimate(text);
    std::remove(host.path.c_str());
    for (auto _ : state) {
        const float length = Estimate(text);
        if (length != first) {
            state.SkipWithError("a repeated estimate changed its result");
            break;
        }
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kTextLength));
    FontLibDeleteFontMgr();
}
BENCHMARK(BM_EstimateWarm);

// Cold: the manager's records are dropped each time, so the section is read
// again and every width looked up in the range list.
void BM_EstimateCold(benchmark::State& state) {
    Host host;
    host.CreateManager();
    const KsString text = Text();
    for (auto _ : state) {
        g_fontMgr->ForgetDataFonts();
        benchmark::DoNotOptimize(Estimate(text));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kTextLength));
    FontLibDeleteFontMgr();
}
BENCHMARK(BM_EstimateCold);

// A data font file of about 2.8 MB that lacks the requested CAD name:
// 570 sections of 700 entries each.
struct LargeFileHost : Host {
    LargeFileHost() {
        std::ofstream file(path);
        for (int font = 0; font < 570; ++font) {
            file << "FontName=Stroke" << font << "\nAscent=100\nChar=";
            for (int i = 0; i < 700; ++i) file << (32 + i) << ":5" << (i % 10) << ";";
            file << "\n";
        }
    }
};

constexpr int kUnknownEstimates = 50;

float EstimateUnknown() {
    float lineSpacing, charSpacing, descent, ascent, heightRatio;
    bool fixedWidth = false, done = false;
    EPRCCharSet charSet;
    return FontLibEstimateLength(false, KsString(u"Hello"), KsString(u"NOWHERE"), KS_FONT_TYPE_CATIA,
                                 lineSpacing, charSpacing, descent, ascent, heightRatio, fixedWidth, charSet,
                                 done);
}

// 50 estimates of a CAD name that neither the file nor the tables know, as a
// drawing that names one missing font in many texts asks them. Argument 1:
// the name is remembered while the file is unchanged (one read in all);
// argument 0: the memory is dropped before every estimate. Each estimate
// then asks the file again, which the index of its sections answers without
// a read (before that index, each read the whole file).
void BM_UnknownCadName(benchmark::State& state) {
    const bool remembered = state.range(0) != 0;
    LargeFileHost host;
    for (auto _ : state) {
        host.CreateManager();
        for (int i = 0; i < kUnknownEstimates; ++i) {
            if (!remembered) g_fontMgr->ForgetDataFonts();
            benchmark::DoNotOptimize(EstimateUnknown());
        }
        FontLibDeleteFontMgr();
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(host.path));
}
BENCHMARK(BM_UnknownCadName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A data font file of about 1 MB with 21,627 sections of one range each,
// as a drawing that names many CAD fonts meets it.
constexpr int kManySections = 21627;

std::string SectionName(int font) { return "Stroke" + std::to_string(10000 + font); }

struct ManySectionsHost : Host {
    ManySectionsHost() {
        std::ofstream file(path);
        for (int font = 0; font < kManySections; ++font)
            file << "FontName=" << SectionName(font) << "\nAscent=100\nChar=32-126:5" << (font % 10) << ";\n";
    }
};

// The first `names` sections' names each estimated once, in a new manager.
void BM_ManyNamesOnce(benchmark::State& state) {
    const int names = int(state.range(0));
    ManySectionsHost host;
    std::vector<KsString> fontNames;
    for (int font = 0; font < names; ++font) fontNames.emplace_back(SectionName(font).c_str());
    const KsString text(u"Hello");
    for (auto _ : state) {
        host.CreateManager();
        float lineSpacing, charSpacing, descent, ascent, heightRatio;
        bool fixedWidth = false, done = false;
        EPRCCharSet charSet;
        for (const KsString& name : fontNames) {
            const float length =
                FontLibEstimateLength(false, text, name, KS_FONT_TYPE_UG, lineSpacing, charSpacing, descent,
                                      ascent, heightRatio, fixedWidth, charSet, done);
            if (length == 0) state.SkipWithError("a section was not found");
        }
        FontLibDeleteFontMgr();
    }
    state.counters["file_bytes"] = double(std::filesystem::file_size(host.path));
    state.SetItemsProcessed(int64_t(state.iterations()) * names);
}
BENCHMARK(BM_ManyNamesOnce)->Arg(1000)->Arg(10000)->Arg(kManySections)->Unit(benchmark::kMillisecond);

// A section of 65,536 entries: one for each code from 1 to 65,535, then one
// range over all of them that the first entries hide.
struct EveryCodeHost : Host {
    EveryCodeHost() {
        std::ofstream file(path);
        file << "FontName=Wide\nAscent=100\nChar=";
        for (int code = 1; code <= 0xFFFF; ++code) {
            file << code << ":" << (10 + code % 90) << ";";
            if (code % 16 == 0) file << "\n";
        }
        file << "\n1-65535:7;\n";
    }
};

// Every BMP code unit but 0 once, in code order (argument 0) or shuffled
// (argument 1), estimated once by a new manager: the section is read and
// each width looked up for the first time.
void BM_EveryBmpCharacterFirstTime(benchmark::State& state) {
    EveryCodeHost host;
    std::u16string units;
    for (uint32_t code = 1; code <= 0xFFFF; ++code) units.push_back(char16_t(code));
    if (state.range(0) != 0) {
        uint32_t seed = 12345;
        for (size_t i = units.size() - 1; i > 0; --i) {
            seed = seed * 1664525u + 1013904223u;
            std::swap(units[i], units[seed % (i + 1)]);
        }
    }
    const KsString text(units.c_str());
    for (auto _ : state) {
        host.CreateManager();
        benchmark::DoNotOptimize(Estimate(text));
        FontLibDeleteFontMgr();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(units.size()));
}
BENCHMARK(BM_EveryBmpCharacterFirstTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
