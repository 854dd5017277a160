// SPDX-License-Identifier: MIT
// The worst glyphs inside the outline point bound for vector text: crossing
// bars (straight and with off-curve corners), a comb whose closing edge runs
// along its base, a glyph just inside the tessellation bound, and spirals.
// Each benchmark opens the font, draws one character for the first time
// (flatten, check, tessellate through the real GLU) and closes the font.
// Counters: peak_rss_mib, the rise of the process's peak resident memory
// over the benchmark; heap_kept_kib, the heap the drawn glyphs held before
// the font closed. The GL drawing calls do nothing, so the figures are the
// engine's and GLU's.
//
//   build/bench/vector_worst_gl_bench --benchmark_filter=FirstDraw
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <memory>
#include <string>

#include "freetype/freetype_library.h"
#include "glyph/callback_tables.h"
#include "glyph/ks_vector_font.h"
#include "offscreen/gl_install.h"

using namespace ks::glyph;

namespace {

const std::string kTess = std::string(KS_BENCH_FIXTURES) + "/tessellation_work.ttf";
const std::string kSpirals = std::string(KS_BENCH_FIXTURES) + "/spirals.ttf";

double StatusMiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, prefix.size(), prefix) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;
    return -1;
}

class EngineScope {
public:
    EngineScope() : library_(ks::ft::Acquire()) {
        offscreen::InstallNullGL();
        std::ofstream("/proc/self/clear_refs") << "5";  // the peak becomes the current size
        startRss_ = StatusMiB("VmRSS");
    }
    ~EngineScope() { g_gl = GLCallbacks{}; }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;
    double PeakRise() const { return StatusMiB("VmHWM") - startRss_; }

private:
    ks::ft::LibraryRef library_;
    double startRss_ = 0;
};

// Draws `text` once with a new font; the counters are set from the last run.
void DrawOnce(benchmark::State& state, const std::string& path, const std::u16string& text) {
    EngineScope scope;
    double keptKiB = 0;
    for (auto _ : state) {
        std::unique_ptr<KsFont> font(CreateVectorFont(KsString(path.c_str()), 0, 72));
        if (!font) {
            state.SkipWithError("the fixture font does not open");
            return;
        }
        const size_t before = mallinfo2().uordblks;
        font->Font()->Render(text.c_str(), true);
        keptKiB = (double(mallinfo2().uordblks) - double(before)) / 1024.0;
    }
    state.counters["heap_kept_kib"] = keptKiB;
    state.counters["peak_rss_mib"] = scope.PeakRise();
}

void BM_FirstDrawCrossingBarsOffCurve(benchmark::State& state) { DrawOnce(state, kTess, u"B"); }
BENCHMARK(BM_FirstDrawCrossingBarsOffCurve)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstDrawCrossingBarsStraight(benchmark::State& state) { DrawOnce(state, kTess, u"S"); }
BENCHMARK(BM_FirstDrawCrossingBarsStraight)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstDrawComb(benchmark::State& state) { DrawOnce(state, kTess, u"C"); }
BENCHMARK(BM_FirstDrawComb)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FirstDrawJustInsideTheBound(benchmark::State& state) { DrawOnce(state, kTess, u"U"); }
BENCHMARK(BM_FirstDrawJustInsideTheBound)->Unit(benchmark::kMillisecond);

void BM_FirstDrawJustPastTheBound(benchmark::State& state) { DrawOnce(state, kTess, u"O"); }
BENCHMARK(BM_FirstDrawJustPastTheBound)->Unit(benchmark::kMillisecond);

void BM_FirstDrawOneSpiral(benchmark::State& state) { DrawOnce(state, kSpirals, u"\u4E00"); }
BENCHMARK(BM_FirstDrawOneSpiral)->Unit(benchmark::kMillisecond);

// Every spiral of the font once: the heap kept is what the meshes keep.
void BM_FirstDrawAllSpirals(benchmark::State& state) {
    std::u16string text;
    for (char16_t code = 0x4E00; code < 0x4E00 + 100; ++code) text += code;
    DrawOnce(state, kSpirals, text);
}
BENCHMARK(BM_FirstDrawAllSpirals)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
