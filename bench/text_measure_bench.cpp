// SPDX-License-Identifier: MIT
// Measuring text: FontLibCreateTextByVector on a warm 1,000-character text
// against a plain FreeType loop that maps, loads and sums every character;
// and the memory one cached glyph holds.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <malloc.h>

#include <string>

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"

namespace {

const char* const kFamily = "DejaVu Sans";

std::u16string ThousandCharacters() {
    const std::u16string sentence = u"The quick brown fox jumps over the lazy dog, 0123456789. ";
    std::u16string text;
    while (text.size() < 1000) text += sentence;
    text.resize(1000);
    return text;
}

// A manager with DejaVu Sans registered, for the length of one benchmark.
class ManagerWithFont {
public:
    ManagerWithFont() {
        manager_.Register(kFontPath);
        found_ = manager_.FindKey(kFamily, 12, key_);
    }

    bool Found() const { return found_; }
    const KsFontKey& Key() const { return key_; }

private:
    BenchManager manager_;
    KsFontKey key_;
    bool found_ = false;
};

void BM_CreateTextByVector_Warm1000(benchmark::State& state) {
    ManagerWithFont manager;
    if (!manager.Found()) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    KsString text(ThousandCharacters().c_str());
    FontLibCreateTextByVector(manager.Key(), text, nullptr);  // makes every glyph once
    for (auto _ : state) benchmark::DoNotOptimize(FontLibCreateTextByVector(manager.Key(), text, nullptr));
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CreateTextByVector_Warm1000);

// What a host would do without the library's caches.
void BM_PlainFreeTypeLoop_1000(benchmark::State& state) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, kFontPath, 0, &face)) {
        state.SkipWithError("DejaVu Sans does not open");
        if (library) FT_Done_FreeType(library);
        return;
    }
    FT_Set_Char_Size(face, 10 * 64, 10 * 64, 72, 72);
    std::u16string text = ThousandCharacters();
    for (auto _ : state) {
        float sum = 0;
        for (char16_t ch : text) {
            FT_UInt index = FT_Get_Char_Index(face, ch);
            if (FT_Load_Glyph(face, index,
                              FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH) ==
                0)
                sum += float(face->glyph->advance.x) / 64.0f;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
}
BENCHMARK(BM_PlainFreeTypeLoop_1000);

// Heap bytes held per glyph once measured (outline flattened, not yet
// tessellated): a fresh size entry's vector font makes every glyph of a
// text of distinct characters, and the heap in use is compared before and
// after. Reported as the counter bytes_per_glyph.
void BM_MemoryPerMeasuredGlyph(benchmark::State& state) {
    ManagerWithFont manager;
    if (!manager.Found()) {
        state.SkipWithError("DejaVu Sans is not installed");
        return;
    }
    std::u16string distinct;
    for (char16_t ch = 0x21; ch < 0x7F; ++ch) distinct += ch;
    for (char16_t ch = 0xC0; ch < 0x180; ++ch) distinct += ch;
    for (char16_t ch = 0x391; ch < 0x3CA; ++ch) distinct += ch;
    for (char16_t ch = 0x410; ch < 0x450; ++ch) distinct += ch;
    KsString text(distinct.c_str());

    double bytesPerGlyph = 0;
    unsigned short size = 20;
    for (auto _ : state) {
        state.PauseTiming();
        KsFontKey key;  // a new size entry: a new vector font with no glyph
        FontLibFindFontKey(KsString(kFamily), size++, key, false, false, false, false);
        FontLibCreateTextByVector(key, KsString(u"X"), nullptr);  // font and scale exist
        size_t before = mallinfo2().uordblks;
        state.ResumeTiming();
        FontLibCreateTextByVector(key, text, nullptr);
        state.PauseTiming();
        size_t after = mallinfo2().uordblks;
        bytesPerGlyph = double(after - before) / double(distinct.size());
        state.ResumeTiming();
    }
    state.counters["bytes_per_glyph"] = bytesPerGlyph;
    state.counters["glyphs"] = double(distinct.size());
}
BENCHMARK(BM_MemoryPerMeasuredGlyph)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
