// SPDX-License-Identifier: MIT
// The glyph engine's caches: what the first render of a paragraph costs
// (load, flatten and tessellate every glyph through the real GLU) against
// a render that only replays, and the heap a cached glyph holds once
// measured and once tessellated. The GL drawing calls do nothing here, so
// the figures are the engine's own.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "bench_scope.h"
#include "freetype/freetype_library.h"
#include "glyph/callback_tables.h"
#include "glyph/ks_vector_font.h"
#include "offscreen/gl_install.h"

using namespace ks::glyph;

namespace {

std::unique_ptr<KsFont> OpenFont() {
    return std::unique_ptr<KsFont>(CreateVectorFont(KsString(kFontPath), 0, 72));
}

class EngineScope {
public:
    EngineScope() : library_(ks::ft::Acquire()) { offscreen::InstallNullGL(); }
    ~EngineScope() { g_gl = GLCallbacks{}; }
    EngineScope(const EngineScope&) = delete;
    EngineScope& operator=(const EngineScope&) = delete;

private:
    ks::ft::LibraryRef library_;
};

void BM_FirstRenderOfParagraph(benchmark::State& state) {
    EngineScope scope;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<KsFont> font = OpenFont();
        state.ResumeTiming();
        if (!font) {
            state.SkipWithError("DejaVu Sans does not open");
            break;
        }
        font->Font()->Render(kCacheParagraph, true);
        state.PauseTiming();
        font.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstRenderOfParagraph)->Unit(benchmark::kMicrosecond);

void BM_RepeatedRenderOfParagraph(benchmark::State& state) {
    EngineScope scope;
    std::unique_ptr<KsFont> font = OpenFont();
    if (!font) {
        state.SkipWithError("DejaVu Sans does not open");
        return;
    }
    font->Font()->Render(kCacheParagraph, true);
    for (auto _ : state) font->Font()->Render(kCacheParagraph, true);
}
BENCHMARK(BM_RepeatedRenderOfParagraph)->Unit(benchmark::kMicrosecond);

// Counters bytes_measured and bytes_tessellated: heap in use per glyph after
// measuring (outline flattened) and after the first render (tessellated).
void BM_HeapPerCachedGlyph(benchmark::State& state) {
    EngineScope scope;
    std::u16string distinct;
    for (char16_t ch = 0x21; ch < 0x7F; ++ch) distinct += ch;
    for (char16_t ch = 0xC0; ch < 0x180; ++ch) distinct += ch;
    double measured = 0, tessellated = 0;
    for (auto _ : state) {
        std::unique_ptr<KsFont> font = OpenFont();
        if (!font) {
            state.SkipWithError("DejaVu Sans does not open");
            break;
        }
        size_t start = mallinfo2().uordblks;
        font->Font()->Advance(distinct.c_str());
        size_t afterMeasure = mallinfo2().uordblks;
        font->Font()->Render(distinct.c_str(), true);
        size_t afterRender = mallinfo2().uordblks;
        measured = double(afterMeasure - start) / double(distinct.size());
        tessellated = double(afterRender - start) / double(distinct.size());
    }
    state.counters["glyphs"] = double(distinct.size());
    state.counters["bytes_measured"] = measured;
    state.counters["bytes_tessellated"] = tessellated;
}
BENCHMARK(BM_HeapPerCachedGlyph)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
