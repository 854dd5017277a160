// SPDX-License-Identifier: MIT
// Width-preserving stand-ins: a 1,000-character text in the CATIA font GOTH
// (no file, metrics from the built-in tables) measured and drawn by its
// stand-in DejaVu Sans with the setting off and on. With it on, each call
// also estimates the text's length and measures it once more in the
// stand-in for the factor.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"
#include "offscreen/gl_install.h"

namespace {

std::u16string Text(size_t length) {
    const std::u16string sentence = u"SECTION A-A OF THE ASSEMBLY, SCALE 1:2 ";
    std::u16string text;
    while (text.size() < length) text += sentence;
    text.resize(length);
    return text;
}

// The key GOTH resolves to under the setting (a size entry of its own when on).
class StandInHost : public BenchKeyHost {
public:
    explicit StandInHost(bool keepLength) {
        offscreen::InstallNullGL();
        Manager().Register(kFontPath);
        FontLibSetKeepLength(keepLength);
        KsFontResolution record;
        KeyReady(FontLibResolveFontKey(KsString(u"GOTH"), 12, 0, MutableKey(), record, false) &&
                 record.StrokeFontWithoutOutline && record.KeepsLength == keepLength);
    }
};

const char* Setting(int64_t on) { return on ? "keep length on" : "keep length off"; }

void BM_Measure1000(benchmark::State& state) {
    StandInHost host(state.range(0) != 0);
    if (!host.Ready()) return state.SkipWithError("DejaVu Sans is not installed, or GOTH kept no length");
    KsString text(Text(1000).c_str());
    FontLibCreateTextByVector(host.Key(), text, nullptr);  // every glyph made once
    for (auto _ : state) benchmark::DoNotOptimize(FontLibCreateTextByVector(host.Key(), text, nullptr));
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel(Setting(state.range(0)));
}
BENCHMARK(BM_Measure1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_Draw1000(benchmark::State& state) {
    StandInHost host(state.range(0) != 0);
    if (!host.Ready()) return state.SkipWithError("DejaVu Sans is not installed, or GOTH kept no length");
    const bool vector = state.range(1) != 0;
    KsString text(Text(1000).c_str());
    DrawEachIteration(state, host.Key(), text, vector);
    state.SetLabel(std::string(Setting(state.range(0))) + (vector ? ", vector" : ", bitmap") +
                   ", null GL host");
}
BENCHMARK(BM_Draw1000)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
