// SPDX-License-Identifier: MIT
// Coverage fallback: a 1,000-character text that mixes Latin with Chinese
// and Japanese words, measured and drawn with the setting off and on
// (DejaVu Sans with WenQuanYi Micro Hei installed beside it), the same for
// an all-Latin text (what the setting costs when nothing is missing), and a
// text of 100,000 characters, partly in a script no family has, to show
// that a long text costs time in proportion and bounded memory.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"
#include "offscreen/gl_install.h"

namespace {

const char* const kFamily = "DejaVu Sans";
constexpr char kCjkPath[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Latin words with a Japanese and a Chinese word ("drawing") among them;
// `uncovered` adds a Thai word that no registered family has.
std::u16string Text(size_t length, bool cjk, bool uncovered) {
    std::u16string sentence = u"Section A-A of the assembly, scale 1:2 ";
    if (cjk) sentence += u"\u56f3\u9762 \u56fe\u7eb8 ";
    if (uncovered) sentence += u"\u0e41\u0e1a\u0e1a ";
    std::u16string text;
    while (text.size() < length) text += sentence;
    text.resize(length);
    return text;
}

class FallbackHost : public BenchKeyHost {
public:
    FallbackHost() {
        offscreen::InstallNullGL();
        Manager().Register(kFontPath);
        Manager().Register(kCjkPath);
        KeyReady(Manager().FindKey(kFamily, 12, MutableKey()));
    }
};

const char* Setting(int64_t on) { return on ? "fallback on" : "fallback off"; }

void BM_Measure1000(benchmark::State& state) {
    FallbackHost host;
    if (!host.Ready()) return state.SkipWithError("DejaVu Sans or WenQuanYi Micro Hei is not installed");
    FontLibSetCoverageFallback(state.range(0) != 0);
    KsString text(Text(1000, state.range(1) != 0, false).c_str());
    FontLibCreateTextByVector(host.Key(), text, nullptr);  // every glyph made once
    for (auto _ : state) benchmark::DoNotOptimize(FontLibCreateTextByVector(host.Key(), text, nullptr));
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel(std::string(Setting(state.range(0))) + (state.range(1) ? ", mixed text" : ", Latin text"));
}
BENCHMARK(BM_Measure1000)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond);

void BM_Draw1000(benchmark::State& state) {
    FallbackHost host;
    if (!host.Ready()) return state.SkipWithError("DejaVu Sans or WenQuanYi Micro Hei is not installed");
    FontLibSetCoverageFallback(state.range(0) != 0);
    const bool vector = state.range(1) != 0;
    KsString text(Text(1000, true, false).c_str());
    DrawEachIteration(state, host.Key(), text, vector);
    state.SetLabel(std::string(Setting(state.range(0))) + (vector ? ", vector" : ", bitmap") +
                   ", null GL host");
}
BENCHMARK(BM_Draw1000)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond);

// The first measure of a long text with the fallback on includes reading
// every family's coverage and making the fallback glyphs (counter
// heap_bytes: what the manager holds more after it); later ones find them.
void BM_Measure100000(benchmark::State& state) {
    const bool first = state.range(0) != 0;
    KsString text(Text(100000, true, true).c_str());
    std::unique_ptr<FallbackHost> host;
    double heapBytes = 0;
    for (auto _ : state) {
        if (first || !host) {
            state.PauseTiming();
            host.reset();
            host = std::make_unique<FallbackHost>();
            FontLibSetCoverageFallback(true);
            if (!first) FontLibCreateTextByVector(host->Key(), text, nullptr);
            state.ResumeTiming();
        }
        if (!host->Ready()) return state.SkipWithError("DejaVu Sans or WenQuanYi Micro Hei is not installed");
        const size_t before = mallinfo2().uordblks;
        benchmark::DoNotOptimize(FontLibCreateTextByVector(host->Key(), text, nullptr));
        heapBytes = double(mallinfo2().uordblks) - double(before);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    state.counters["heap_bytes"] = heapBytes;
    state.SetLabel(first ? "first measure: coverage read, glyphs made" : "warm");
}
BENCHMARK(BM_Measure100000)->Arg(1)->Arg(0)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
