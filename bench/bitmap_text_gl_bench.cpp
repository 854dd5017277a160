// SPDX-License-Identifier: MIT
// Bitmap text in a fresh font: measuring a paragraph (glyph metrics only;
// no image is rendered until a glyph is drawn), drawing it the first time
// (metrics, then each image rendered once), and drawing it again (replay).
// Pixel sizes 16 and 160; GL calls do nothing, so the figures are the
// engine's own.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench_scope.h"
#include "freetype/freetype_library.h"
#include "glyph/callback_tables.h"
#include "glyph/ft_bitmap_font.h"
#include "offscreen/gl_install.h"

using namespace ks::glyph;

namespace {

enum Step { kMeasure, kFirstDraw, kRepeatDraw };

void BM_BitmapParagraph(benchmark::State& state) {
    const ks::ft::LibraryRef library = ks::ft::Acquire();
    offscreen::InstallNullGL();
    const Step step = Step(state.range(0));
    const unsigned pixels = unsigned(state.range(1));
    std::unique_ptr<KsFont> warm(CreateBitmapFont(KsString(kFontPath), pixels, 72));
    if (!warm) {
        state.SkipWithError("DejaVu Sans does not open");
        return;
    }
    warm->Font()->Render(kCacheParagraph, true);
    for (auto _ : state) {
        std::unique_ptr<KsFont> font;
        if (step != kRepeatDraw) {
            state.PauseTiming();
            font.reset(CreateBitmapFont(KsString(kFontPath), pixels, 72));
            state.ResumeTiming();
        }
        KsFont& used = step == kRepeatDraw ? *warm : *font;
        if (step == kMeasure)
            benchmark::DoNotOptimize(used.Advance(KsString(kCacheParagraph)));
        else
            used.Font()->Render(kCacheParagraph, true);
        if (font) {
            state.PauseTiming();
            font.reset();
            state.ResumeTiming();
        }
    }
    g_gl = GLCallbacks{};
}
BENCHMARK(BM_BitmapParagraph)
    ->ArgsProduct({{kMeasure, kFirstDraw, kRepeatDraw}, {16, 160}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
