// Cost of growing the family table by names: every FontLibAddFont searches
// the table for the name before it appends, so a table of n families costs
// n searches. The per-family time should stay flat from 1,000 to 10,000.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ksfontmgr/ksfontmgr.h"

namespace {

std::vector<KsString> FamilyNames(int count) {
    std::vector<KsString> names;
    for (int i = 0; i < count; ++i) names.emplace_back(("Generated Family " + std::to_string(i)).c_str());
    return names;
}

void BM_AddFontFamilies(benchmark::State& state) {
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
    ->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
