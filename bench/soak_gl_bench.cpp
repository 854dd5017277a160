// SPDX-License-Identifier: MIT
// Soak: what a long-running host does many times over. 10,000 cycles of
// create a manager, load a folder of real fonts, measure and draw (bitmap,
// tessellated and contour text, null GL with the real GLU), estimate,
// delete; and 100,000 cycles of create and delete alone. Resident memory is
// printed every 1,000 cycles; the counters give it after the first 1,000
// cycles and at the end, and the growth between the two, which stays near 0
// when nothing accumulates.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_scope.h"
#include "ksfontmgr/ksfontmgr.h"
#include "offscreen/gl_install.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCycles = 10000;
constexpr int kCreateDeleteCycles = 100000;
constexpr int kReportEvery = 1000;

// Real fonts from Debian's packages (scripts/install-deps): TrueType in two
// styles, a Type 1 font and a collection with Chinese names.
const char* const kFonts[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/type1/urw-base35/NimbusSans-Regular.t1",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

// The font folder, and an empty user fonts folder and fontconfig setup so
// that the machine's own fonts stay out of every cycle.
class SoakFolder {
public:
    SoakFolder() : root_(fs::temp_directory_path() / ("ksfontmgr-soak-" + std::to_string(getpid()))) {
        fs::create_directories(root_ / "fonts");
        fs::create_directories(root_ / "user" / "fonts");
        for (const char* font : kFonts) {
            std::error_code missing;
            fs::path name = fs::path(font).filename();
            if (name.extension() == ".t1") name.replace_extension(".pfb");
            fs::copy_file(font, root_ / "fonts" / name, missing);
        }
        std::ofstream(root_ / "fonts.conf")
            << "<fontconfig><dir>" << (root_ / "user" / "fonts").string() << "</dir><cachedir>"
            << (root_ / "cache").string() << "</cachedir></fontconfig>\n";
        setenv("XDG_DATA_HOME", (root_ / "user").c_str(), 1);
        setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1);
    }
    ~SoakFolder() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    std::string Fonts() const { return (root_ / "fonts").string(); }

private:
    fs::path root_;
};

double ResidentMB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Prints resident memory every kReportEvery cycles and sets the counters.
class ResidentLog {
public:
    explicit ResidentLog(const char* label) : label_(label) {}
    void Cycle(int cycle) {
        if (cycle % kReportEvery != 0) return;
        const double mb = ResidentMB();
        if (cycle == kReportEvery) first_ = mb;
        last_ = mb;
        std::fprintf(stderr, "%s: cycle %6d resident %7.1f MB\n", label_, cycle, mb);
    }
    void Report(benchmark::State& state) const {
        state.counters["rss_1000_MB"] = first_;
        state.counters["rss_end_MB"] = last_;
        state.counters["growth_MB"] = last_ - first_;
    }

private:
    const char* label_;
    double first_ = 0, last_ = 0;
};

void InstallHost() {
    offscreen::InstallNullGL();
    FontLibInitializeContour([] {}, [] {}, [] {}, [] {}, [](double, double) {});
}

void BM_SoakLoadMeasureDraw(benchmark::State& state) {
    const IsolatedUserFonts userFonts;
    static const SoakFolder folder;
    InstallHost();
    KsSArray<KsString> directories;
    directories.Add(KsString(folder.Fonts().c_str()));
    const KsString text(u"Soak test: Hello, World 0123 \u6C38");
    ResidentLog log("load, measure, draw");
    int cycle = 0, families = 0;
    for (auto _ : state) {
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        FontLibSetFontDirectories(directories);
        FontLibLoadFonts();
        FontLibFontMgrExist(&families);
        for (bool bold : {false, true}) {
            KsFontKey key;
            if (!FontLibFindFontKey(KsString("DejaVu Sans"), 12, key, bold, false, bold, false)) continue;
            float width = 0, height = 0;
            FontLibGetTextBox(key, text, width, height, false);
            FontLibGetTextBox(key, text, width, height, true);
            FontLibDrawTextByBmp(key, text);
            FontLibDrawTextByVector(key, text, nullptr, nullptr);
            FontLibDrawTextByVectorContour(key, text);
            benchmark::DoNotOptimize(width);
        }
        float lineSpacing, charSpacing, descent, ascent, heightRatio;
        bool fixedWidth = true, done;
        EPRCCharSet charSet;
        benchmark::DoNotOptimize(FontLibEstimateLength(false, text, KsString("GOTH"), KS_FONT_TYPE_CATIA,
                                                       lineSpacing, charSpacing, descent, ascent, heightRatio,
                                                       fixedWidth, charSet, done));
        FontLibDeleteFontMgr();
        log.Cycle(++cycle);
    }
    log.Report(state);
    state.counters["families"] = families;
}

void BM_SoakCreateDelete(benchmark::State& state) {
    ResidentLog log("create, delete");
    int cycle = 0;
    for (auto _ : state) {
        FontLibCreateFontMgr(KsFontMgrInitializationData());
        FontLibDeleteFontMgr();
        log.Cycle(++cycle);
    }
    log.Report(state);
}

BENCHMARK(BM_SoakLoadMeasureDraw)->Iterations(kCycles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoakCreateDelete)->Iterations(kCreateDeleteCycles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
