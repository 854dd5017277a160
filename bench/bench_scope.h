// Set-ups shared by the benchmarks. Each keeps the machine's own fonts out
// of what is measured: the per-user fonts folder (XDG_DATA_HOME, and HOME
// for its fallback) points into an empty scratch folder while it lives.
#ifndef KS_BENCH_SCOPE_H
#define KS_BENCH_SCOPE_H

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

// The per-user fonts folder in a fresh empty folder, for the scope's life.
class IsolatedUserFonts {
public:
    IsolatedUserFonts() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ksbench-XXXXXX").string();
        if (mkdtemp(pattern.data())) folder_ = pattern;
        Set("XDG_DATA_HOME", savedData_);
        Set("HOME", savedHome_);
    }
    ~IsolatedUserFonts() {
        Restore("XDG_DATA_HOME", savedData_);
        Restore("HOME", savedHome_);
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }
    IsolatedUserFonts(const IsolatedUserFonts&) = delete;
    IsolatedUserFonts& operator=(const IsolatedUserFonts&) = delete;

    const std::string& Folder() const { return folder_; }

private:
    void Set(const char* name, std::optional<std::string>& saved) {
        if (const char* old = getenv(name)) saved = old;
        setenv(name, folder_.c_str(), 1);
    }
    static void Restore(const char* name, const std::optional<std::string>& saved) {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

    std::string folder_;
    std::optional<std::string> savedData_;
    std::optional<std::string> savedHome_;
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

#endif
