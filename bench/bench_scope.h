// SPDX-License-Identifier: MIT
// Set-ups shared by the benchmarks. Each keeps the machine's own fonts out
// of what is measured: the per-user fonts folder (XDG_DATA_HOME, and HOME
// for its fallback) points into an empty scratch folder while it lives, and
// the system's font folders are left out unless asked for.
#ifndef KS_BENCH_SCOPE_H
#define KS_BENCH_SCOPE_H

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "ksfontmgr/ksfontmgr.h"

// The font every text benchmark measures: Debian's DejaVu Sans.
inline constexpr char kFontPath[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The paragraph of the glyph cache benchmarks: about 60 distinct characters.
inline constexpr char16_t kCacheParagraph[] =
    u"Each glyph is loaded, flattened and tessellated once per font and size; every later "
    u"draw only replays it. Sphinx of black quartz, judge my vow! 0123456789 (+-*/=) [ok].";

// The one scope of every benchmark that loads fonts: the per-user fonts
// folder in a fresh empty folder and, unless the benchmark measures the
// system's fonts, the system's font folders left out, so that a benchmark
// loads exactly the fonts it names.
class IsolatedUserFonts {
public:
    enum class SystemFonts { kLeftOut, kLoaded };

    explicit IsolatedUserFonts(SystemFonts system = SystemFonts::kLeftOut) {
        std::string pattern = (std::filesystem::temp_directory_path() / "ksbench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        Set(0, "XDG_DATA_HOME", folder_.c_str());
        Set(1, "HOME", folder_.c_str());
        if (system == SystemFonts::kLeftOut) Set(2, "KS_FONTMGR_NO_SYSTEM_FONTS", "1");
    }
    ~IsolatedUserFonts() {
        for (const Saved& saved : saved_) {
            if (!saved.name) continue;
            if (saved.value)
                setenv(saved.name, saved.value->c_str(), 1);
            else
                unsetenv(saved.name);
        }
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    IsolatedUserFonts(const IsolatedUserFonts&) = delete;
    IsolatedUserFonts& operator=(const IsolatedUserFonts&) = delete;

    const std::string& Folder() const { return folder_; }

private:
    struct Saved {
        const char* name = nullptr;
        std::optional<std::string> value;
    };

    void Set(int slot, const char* name, const char* value) {
        saved_[slot].name = name;
        if (const char* old = getenv(name)) saved_[slot].value = old;
        setenv(name, value, 1);
    }

    std::string folder_;
    Saved saved_[3];
};

// One font manager for a benchmark, created through the exported functions,
// with single font files registered and keys found by family name.
class BenchManager {
public:
    explicit BenchManager(const KsFontMgrInitializationData& data = KsFontMgrInitializationData()) {
        FontLibCreateFontMgr(data);
    }
    ~BenchManager() { FontLibDeleteFontMgr(); }
    BenchManager(const BenchManager&) = delete;
    BenchManager& operator=(const BenchManager&) = delete;

    void Register(const char* fontPath) const {
        KsSArray<KsString> paths;
        paths.Add(KsString(fontPath));
        FontLibLoadAllFontOrvex(paths);
    }
    // True when `family` itself was found (no fallback).
    bool FindKey(const char* family, unsigned short points, KsFontKey& key) const {
        FontLibFindFontKey(KsString(family), points, key, false, false, false, false);
        return key.GetFontFamilyName().Compare(KsString(family).Data()) == 0;
    }

private:
    IsolatedUserFonts userFonts_;
};

// A manager and the one key a drawing benchmark uses, its font objects made
// as a host's create calls make them. A host sets the key up in its own
// constructor and calls KeyReady.
class BenchKeyHost {
public:
    bool Ready() const { return ready_; }
    const KsFontKey& Key() const { return key_; }

protected:
    BenchManager& Manager() { return manager_; }
    KsFontKey& MutableKey() { return key_; }
    // `found`: the key is the one the benchmark asked for.
    void KeyReady(bool found) {
        ready_ = found;
        FontLibCreateTextByBmp(key_, KsString(u"A"));
        key_.GetFontScale();
    }

private:
    BenchManager manager_;
    KsFontKey key_;
    bool ready_ = false;
};

// Draws `text` with `key` once (glyphs made and tessellated), then once per
// iteration of `state`, as vector or bitmap text; counts its characters.
template <typename State>
void DrawEachIteration(State& state, const KsFontKey& key, const KsString& text, bool vector) {
    auto draw = [&] {
        return vector ? FontLibDrawTextByVector(key, text, nullptr, nullptr)
                      : FontLibDrawTextByBmp(key, text);
    };
    draw();
    for (auto _ : state) benchmark::DoNotOptimize(draw());
    state.SetItemsProcessed(state.iterations() * int64_t(text.Length()));
}

#endif
