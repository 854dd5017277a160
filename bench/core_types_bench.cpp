// SPDX-License-Identifier: MIT
// Costs of the core types on the paths that run per name and per glyph.
#include <benchmark/benchmark.h>

#include "core/tstring.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"

namespace {

// Family-name comparison as the sort and the lookup make it; no copies.
void BM_CompareNoCase(benchmark::State& state) {
    KsString a(u"Arial Unicode MS Bold Italic");
    KsString b(u"ARIAL UNICODE MS BOLD ITALIC");
    for (auto _ : state) benchmark::DoNotOptimize(a.CompareNoCase(b.Data()));
}
BENCHMARK(BM_CompareNoCase);

void BM_CompareExact(benchmark::State& state) {
    KsString a(u"Arial Unicode MS Bold Italic");
    KsString b(u"Arial Unicode MS Bold Italic");
    for (auto _ : state) benchmark::DoNotOptimize(a.Compare(b.Data()));
}
BENCHMARK(BM_CompareExact);

// Growing a list of names: elements are shared, never copied.
void BM_AppendNames(benchmark::State& state) {
    KsString name(u"C:/Windows/Fonts");
    for (auto _ : state) {
        KsSArray<KsString> names;
        for (int64_t i = 0; i < state.range(0); ++i) names.Add(name);
        benchmark::DoNotOptimize(names.Data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendNames)->Arg(16)->Arg(1024);

// Contour coordinates as the contour collector appends them.
void BM_AppendCoordinates(benchmark::State& state) {
    for (auto _ : state) {
        KsContour contour;
        for (int64_t i = 0; i < state.range(0); ++i) contour.Add(double(i));
        benchmark::DoNotOptimize(contour.Data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendCoordinates)->Arg(64)->Arg(4096);

// A path opened again: its UCS-2 form is converted once and then cached.
void BM_CachedUcs2(benchmark::State& state) {
    Qorm::TString path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    for (auto _ : state) benchmark::DoNotOptimize(path.GetUcs2());
}
BENCHMARK(BM_CachedUcs2);

void BM_FirstUcs2(benchmark::State& state) {
    for (auto _ : state) {
        Qorm::TString path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        benchmark::DoNotOptimize(path.GetUcs2());
    }
}
BENCHMARK(BM_FirstUcs2);

}  // namespace

BENCHMARK_MAIN();
