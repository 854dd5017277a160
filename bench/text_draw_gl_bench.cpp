// SPDX-License-Identifier: MIT
// Drawing a paragraph of vector text: the first draw (every glyph loaded,
// flattened and tessellated through the real GLU) against a repeated draw
// (the cached pieces replayed), and the heap held per drawn glyph.
// Two hosts: Mesa's offscreen GL (llvmpipe, finished after each draw), and
// GL functions that do nothing beside the real GLU, which shows the
// library's own share of a draw.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <optional>
#include <string>

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"
#include "offscreen/gl_install.h"
#include "offscreen/offscreen_context.h"

namespace {

const char* const kFamily = "DejaVu Sans";
const char16_t* const kParagraph =
    u"Sphinx of black quartz, judge my vow. Pack my box with five dozen liquor jugs! "
    u"How vexingly quick daft zebras jump; the five boxing wizards jump quickly. "
    u"0123456789 (ABCDEFGHIJKLMNOPQRSTUVWXYZ) abcdefghijklmnopqrstuvwxyz?";

enum HostKind { kMesa = 0, kNullGL = 1 };

// The chosen host and a manager with DejaVu Sans registered.
class DrawingHost {
public:
    explicit DrawingHost(HostKind kind) : kind_(kind) {
        if (kind_ == kMesa) {
            context_ = offscreen::Context::Create(1024, 64);
            if (!context_) return;
            offscreen::InstallGL();
        } else {
            offscreen::InstallNullGL();
        }
        manager_.emplace();
        manager_->Register(kFontPath);
        KsFontKey probe;
        ready_ = manager_->FindKey(kFamily, 12, probe);
    }
    DrawingHost(const DrawingHost&) = delete;
    DrawingHost& operator=(const DrawingHost&) = delete;

    bool Ready() const { return ready_; }

    // A key of a size entry not used before, with its vector font opened
    // but no glyph made.
    KsFontKey FreshKey() {
        KsFontKey key;
        FontLibFindFontKey(KsString(kFamily), nextSize_++, key, false, false, false, false);
        key.GetFontScale();
        return key;
    }

    float Draw(const KsFontKey& key, const KsString& text) {
        if (kind_ == kNullGL) return FontLibDrawTextByVector(key, text, nullptr, nullptr);
        context_->MoveTo(4, 20);
        float advance = FontLibDrawTextByVector(key, text, nullptr, nullptr);
        glFinish();
        return advance;
    }

private:
    HostKind kind_;
    std::unique_ptr<offscreen::Context> context_;
    // After the context: the manager goes first.
    std::optional<BenchManager> manager_;
    bool ready_ = false;
    unsigned short nextSize_ = 8;
};

const char* HostLabel(int64_t kind) { return kind == kMesa ? "Mesa llvmpipe" : "null GL, real GLU"; }

void BM_DrawParagraph_First(benchmark::State& state) {
    DrawingHost host(HostKind(state.range(0)));
    if (!host.Ready()) {
        state.SkipWithError("no offscreen GL or no DejaVu Sans");
        return;
    }
    KsString text(kParagraph);
    for (auto _ : state) {
        state.PauseTiming();
        KsFontKey key = host.FreshKey();
        state.ResumeTiming();
        benchmark::DoNotOptimize(host.Draw(key, text));
    }
    state.SetLabel(HostLabel(state.range(0)));
}
BENCHMARK(BM_DrawParagraph_First)->Arg(kMesa)->Arg(kNullGL)->Iterations(100)->Unit(benchmark::kMicrosecond);

void BM_DrawParagraph_Repeat(benchmark::State& state) {
    DrawingHost host(HostKind(state.range(0)));
    if (!host.Ready()) {
        state.SkipWithError("no offscreen GL or no DejaVu Sans");
        return;
    }
    KsString text(kParagraph);
    KsFontKey key = host.FreshKey();
    host.Draw(key, text);
    for (auto _ : state) benchmark::DoNotOptimize(host.Draw(key, text));
    state.SetLabel(HostLabel(state.range(0)));
}
BENCHMARK(BM_DrawParagraph_Repeat)->Arg(kMesa)->Arg(kNullGL)->Unit(benchmark::kMicrosecond);

// Heap bytes held per glyph once drawn (flattened outline plus its
// tessellated pieces), as the counter bytes_per_glyph. The null GL host
// keeps the GL driver's own buffers out of the count.
void BM_MemoryPerDrawnGlyph(benchmark::State& state) {
    DrawingHost host(kNullGL);
    if (!host.Ready()) {
        state.SkipWithError("no DejaVu Sans");
        return;
    }
    std::u16string distinct;
    for (char16_t ch = 0x21; ch < 0x7F; ++ch) distinct += ch;
    KsString text(distinct.c_str());
    double bytesPerGlyph = 0;
    for (auto _ : state) {
        state.PauseTiming();
        KsFontKey key = host.FreshKey();
        size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        host.Draw(key, text);
        state.PauseTiming();
        bytesPerGlyph = double(mallinfo2().uordblks - before) / double(distinct.size());
        state.ResumeTiming();
    }
    state.counters["bytes_per_glyph"] = bytesPerGlyph;
    state.counters["glyphs"] = double(distinct.size());
}
BENCHMARK(BM_MemoryPerDrawnGlyph)->Iterations(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
