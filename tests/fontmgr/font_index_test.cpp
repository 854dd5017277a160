// SPDX-License-Identifier: MIT
// The font index: the table built from it equals the one a full scan builds
// (with every FreeType driver and no index), whatever changed in between,
// and a start with a valid index opens no font.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/registration_library.h"
#include "platform/folder_stamps.h"
#include "platform/system_fonts.h"
#include "registry/folder_scan.h"
#include "registry/index_file.h"
#include "support/child_process.h"
#include "support/family_table.h"
#include "support/fifos_and_links.h"
#include "support/file_access.h"
#include "support/file_size_limit.h"
#include "support/fixtures.h"
#include "support/font_file_changes.h"
#include "support/manager_scope.h"
#include "support/platform_skip.h"
#include "support/recording_host.h"
#include "support/scoped_env.h"
#include "support/scoped_trace.h"
#include "support/scratch_dir.h"
#include "support/thread_refusal.h"

using namespace ks::fontmgr;
using ks::registry::IndexSettings;
using ks::registry::IndexStats;

namespace {

namespace fs = std::filesystem;

constexpr int kSystemLanguage = -2;  // leave the manager's language as created

const char kMicroHei[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const char kPcf[] = "/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz";

// Loads of one font folder with and without its index in another; also
// what a second process of the tests loads.
class IndexLoads {
public:
    IndexLoads(const std::string& fonts, const std::string& cache) : fontsFolder_(fonts) {
        settings_.enabled = true;
        settings_.folder = cache;
        // The tests make each change visible by its change time themselves.
        settings_.racyWindowNs = 0;
        const ks::ft::RegistrationLibrary library;
        settings_.freetypeVersion = ks::registry::IndexSettingsFromEnvironment(library.Get()).freetypeVersion;
    }

    FamilyTable Load(const LoadOptions& options, int languageId) const {
        ManagerScope manager;
        if (languageId != kSystemLanguage) g_fontMgr->SetLanguageId(languageId);
        KsSArray<KsString> list;
        list.Add(KsString(fontsFolder_.c_str()));
        FontLibSetFontDirectories(list);
        LoadFonts(*g_fontMgr, options);
        return CurrentFamilyTable();
    }
    FamilyTable Reference(int languageId = kSystemLanguage) const {
        LoadOptions options;
        options.fullFreeType = true;
        return Load(options, languageId);
    }
    FamilyTable Indexed(IndexStats& stats, int languageId = kSystemLanguage) const {
        stats = IndexStats();
        LoadOptions options;
        options.index = &settings_;
        options.stats = &stats;
        return Load(options, languageId);
    }
    std::string IndexPath() const {
        return settings_.folder + "/" + ks::registry::IndexFileName(fontsFolder_);
    }

protected:
    std::string fontsFolder_;
    IndexSettings settings_;
};

// The scratch folders, made before the loads that use them. The system's
// own font folders stay out of the counts (Windows has its fonts folder in
// every prefix; the tests' fontconfig configuration names none).
struct IndexFolders {
    ScratchDir fonts_;
    ScratchDir cache_;
    ScopedEnv noSystemFonts_{ks::platform::kNoSystemFontsVariable, "1"};
};

class FontIndexTest : public ::testing::Test, protected IndexFolders, protected IndexLoads {
protected:
    FontIndexTest() : IndexLoads(fonts_.Path(), cache_.Path()) {
        for (const char* name : {"ks_sans.ttf",        "ks_sans_bold.ttf",     "ks_cubic.otf",
                                 "ks_pair.ttc",        "ks_duo.ttc",           "ks_split_a.ttc",
                                 "ks_split_b.ttc",     "names_lang.ttf",       "names_two_english.ttf",
                                 "names_odd.ttf",      "names_onebyte.ttf",    "names_mac_only.ttf",
                                 "dozuri_lower.ttf",   "ks_type1.pfb",         "ks_type1.pfm",
                                 "ks_type1_nopfm.pfb", "ks_type1_longdev.pfb", "ks_type1_longdev.pfm",
                                 "not_a_font.ttf",     "ks_bitmap_only.ttf",   "ks_bitmap_emptyglyf.ttf",
                                 "ks_han_jp.ttf",      "ks_scatter_bits.ttf"})
            fonts_.Copy(FixturePath(name), name);
        fonts_.Write("readme.txt", "not a font\n");
        fonts_.MakeFolder("sub");
        fonts_.Copy(FixturePath("ks_nokern.ttf"), "sub/nokern.ttf");
        std::error_code missing;
        if (fs::exists(kPcf, missing)) fonts_.Copy(kPcf, "10x20.pcf.gz");
        if (fs::exists(kMicroHei, missing)) MakeSymlink(kMicroHei, fonts_ / "microhei.ttc");
    }

    int Candidates() const {
        int files = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(fonts_.Path()))
            files += !entry.is_directory();
        return files;  // every file: none is a program
    }
};

TEST_F(FontIndexTest, ColdAndWarmStartsGiveTheTableOfAFullScan) {
    const FamilyTable expected = Reference();
    ASSERT_GT(expected.records.size(), 10u);
    IndexStats cold, warm;
    EXPECT_TRUE(SameFamilyTables(expected, Indexed(cold)));
    EXPECT_EQ(Candidates(), cold.filesRead);
    EXPECT_EQ(1, cold.indexesWritten);
    EXPECT_TRUE(fs::exists(IndexPath()));

    EXPECT_TRUE(SameFamilyTables(expected, Indexed(warm)));
    EXPECT_EQ(0, warm.filesRead);
    EXPECT_EQ(0, warm.foldersListed);
    EXPECT_EQ(1, warm.foldersFromIndex);
    EXPECT_EQ(0, warm.indexesWritten);
}

// The index holds the names in every language: one index answers them all.
// Each face's coverage comes from the index: on a warm start the fallback
// builds its chains and draws a Latin and CJK text without opening a face
// for coverage (a record without coverage does, as the trace shows).
TEST_F(FontIndexTest, AWarmStartFallsBackWithoutOpeningAFaceForCoverage) {
    IndexStats stats;
    Indexed(stats);  // writes the index
    ManagerScope manager;
    KsSArray<KsString> list;
    list.Add(KsString(fonts_.Path().c_str()));
    FontLibSetFontDirectories(list);
    stats = IndexStats();
    LoadOptions options;
    options.index = &settings_;
    options.stats = &stats;
    LoadFonts(*g_fontMgr, options);
    ASSERT_EQ(0, stats.filesRead);
    ASSERT_GT(stats.filesFromIndex, 0);

    kstest::RecordingHost host;
    FontLibSetCoverageFallback(true);
    KsFontKey key = manager.Key("KsTest Sans", 10);
    const KsString text(u"Ab\u3042\u65e5\u672c");  // kana and ideographs only the CJK fonts have
    KsSArray<KsString> families;
    const auto fallBack = [&] {
        FontLibCreateTextByVector(key, text, nullptr);
        FontLibDrawTextByVector(key, text, nullptr, nullptr);
        FontLibCreateTextByBmp(key, text);
        FontLibDrawTextByBmp(key, text);
        families.RemoveAll();
        FontLibGetFallbackFamilies(key, text, families, nullptr);
    };
    const ScopedTrace trace("registry:2");
    const std::string warm = StderrOf(fallBack);
    EXPECT_EQ(warm.find("opened for its coverage"), std::string::npos) << warm;
    EXPECT_GT(families.Count(), 0u);
    EXPECT_FALSE(host.CallsStartingWith("glVertex2f").empty());
    EXPECT_FALSE(host.CallsStartingWith("glBitmap").empty());

    for (uint32_t i = 0; i < g_fontMgr->Families().Count(); ++i) {
        for (ks::registry::SharedCoverage& coverage : g_fontMgr->Families()[int(i)].SlotCoverage)
            coverage = {};
    }
    g_fontMgr->TableChanged();
    EXPECT_NE(StderrOf(fallBack).find("opened for its coverage"), std::string::npos);
}

TEST_F(FontIndexTest, OneIndexServesEveryLanguage) {
    IndexStats stats;
    Indexed(stats, 1033);
    for (int language : {kSystemLanguage, -1, 0, 1033, 1031, 3082, 1036, 2052, 1041, 0x7FFF}) {
        SCOPED_TRACE(language);
        EXPECT_TRUE(SameFamilyTables(Reference(language), Indexed(stats, language)));
        EXPECT_EQ(0, stats.filesRead);
    }
}

TEST_F(FontIndexTest, OneFontStopsAtTheFirstTakenFileWithOrWithoutTheIndex) {
    IndexStats stats;
    {
        const ScopedEnv oneFont("KS_FONTMGR_ONEFONT", "");
        const FamilyTable expected = Reference();
        ASSERT_FALSE(expected.records.empty());
        EXPECT_TRUE(SameFamilyTables(expected, Indexed(stats)));  // cold
        const int readFirst = stats.filesRead;
        EXPECT_TRUE(SameFamilyTables(expected, Indexed(stats)));  // warm
        EXPECT_EQ(0, stats.filesRead);
        // Files the stopped load never reached are read by the next full load.
        const ScopedEnv all("KS_FONTMGR_ONEFONT", nullptr);
        EXPECT_TRUE(SameFamilyTables(Reference(), Indexed(stats)));
        EXPECT_EQ(Candidates() - readFirst, stats.filesRead);
    }
}

TEST_F(FontIndexTest, AFileChangedUnderTheSameNameIsReadAgain) {
    const std::string sans = fonts_ / "ks_sans.ttf";
    const std::string renamed = RenamedSans();
    ASSERT_EQ(ReadAll(sans).size(), renamed.size());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"rewritten in place, same size, modification time put back",
         [&] {
             const auto before = StatOf(sans);
             WriteAll(sans, renamed);
             RestoreModified(sans, before);
         }},
        {"replaced by another file (new inode), same size and times",
         [&] {
             const auto before = StatOf(sans);
             WriteAll(fonts_ / "new.tmp", ReadAll(FixturePath("ks_sans.ttf")));
             RestoreModified(fonts_ / "new.tmp", before);
             fs::rename(fonts_ / "new.tmp", sans);
         }},
        {"grown", [&] { std::ofstream(sans, std::ios::binary | std::ios::app) << std::string(64, '\0'); }},
    };
    IndexStats stats;
    Indexed(stats);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeVisibly(sans, c.change);
        EXPECT_TRUE(SameFamilyTables(Reference(), Indexed(stats)));
        EXPECT_EQ(1, stats.filesRead);
    }
}

TEST_F(FontIndexTest, AddedAndRemovedFilesAreSeenThroughTheDirectory) {
    IndexStats stats;
    Indexed(stats);
    fonts_.Copy(FixturePath("ks_sans_italic.ttf"), "added.ttf");
    fs::remove(fonts_ / "ks_cubic.otf");
    const FamilyTable expected = Reference();
    EXPECT_TRUE(SameFamilyTables(expected, Indexed(stats)));
    EXPECT_EQ(1, stats.foldersListed);
    EXPECT_EQ(1, stats.filesRead);
    EXPECT_TRUE(SameFamilyTables(expected, Indexed(stats)));
    EXPECT_EQ(0, stats.filesRead);
}

TEST_F(FontIndexTest, AType1FontIsReadAgainWhenItsMetricsFileChangedCameOrWent) {
    const std::string pfm = fonts_ / "ks_type1.pfm";
    // The metrics file is a candidate of its own, read when it is new or changed.
    struct Case {
        const char* what;
        std::string watched;
        int filesRead;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"metrics file went", fonts_.Path(), 1, [&] { fs::remove(pfm); }},
        {"metrics file came", fonts_.Path(), 2, [&] { fs::copy_file(FixturePath("ks_type1.pfm"), pfm); }},
        {"metrics file rewritten, modification time put back", pfm, 2,
         [&] {
             const auto before = StatOf(pfm);
             std::string bytes = ReadAll(pfm);
             bytes.replace(210, 7, "Foo Baz");
             WriteAll(pfm, bytes);
             RestoreModified(pfm, before);
         }},
    };
    IndexStats stats;
    Indexed(stats);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeVisibly(c.watched, c.change);
        EXPECT_TRUE(SameFamilyTables(Reference(), Indexed(stats)));
        EXPECT_EQ(c.filesRead, stats.filesRead);
    }
}

// An index that is not whole, not intact, not this version or not ours is
// never trusted: the load reads the fonts and writes a good index.
TEST_F(FontIndexTest, ABadIndexIsIgnoredAndRewritten) {
    IndexStats stats;
    Indexed(stats);
    const std::string good = ReadAll(IndexPath());
    ASSERT_GT(good.size(), 64u);
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    const Case cases[] = {
        {"empty", [&] { WriteAll(IndexPath(), ""); }},
        {"cut in half", [&] { WriteAll(IndexPath(), good.substr(0, good.size() / 2)); }},
        {"one byte short", [&] { WriteAll(IndexPath(), good.substr(0, good.size() - 1)); }},
        {"one byte more", [&] { WriteAll(IndexPath(), good + "x"); }},
        {"a payload byte changed",
         [&] {
             std::string bad = good;
             bad[bad.size() / 2] ^= 0x20;
             WriteAll(IndexPath(), bad);
         }},
        {"another format version",
         [&] {
             std::string bad = good;
             bad[8] = char(bad[8] + 1);
             WriteAll(IndexPath(), bad);
         }},
        {"another FreeType version",
         [&] {
             std::string bad = good;
             bad[12] = char(bad[12] + 1);
             WriteAll(IndexPath(), bad);
         }},
        {"not ours", [&] { WriteAll(IndexPath(), std::string(4096, 'x')); }},
        {"a coverage kept as bits that ranges would hold, summed again",
         [&] {
             // The scattered font's every other ideograph, bits 0x55, made one run.
             std::string bad = good;
             const size_t at = bad.find(std::string(512, '\x55'));
             ASSERT_NE(at, std::string::npos);
             bad.replace(at, 512, std::string(512, '\xff'));
             const uint64_t sum = ks::registry::IndexChecksum(bad.data() + 32, bad.size() - 32);
             for (int i = 0; i < 8; ++i) bad[24 + size_t(i)] = char(sum >> (8 * i));
             WriteAll(IndexPath(), bad);
         }},
        {"a folder", [&] { fs::remove(IndexPath()), fs::create_directory(IndexPath()); }},
        {"the index of another folder",
         [&] {
             fs::remove_all(IndexPath());
             ScratchDir other;
             IndexSettings settings = settings_;
             IndexStats ignored;
             ks::platform::FolderStamper stamper(1);
             ks::registry::FolderScan scan(
                 std::u16string(other.Path().begin(), other.Path().end()),
                 [](const std::u16string&) { return true; }, settings, ignored, stamper);
             scan.Save();
             fs::rename(cache_ / ks::registry::IndexFileName(other.Path()), IndexPath());
         }},
    };
    const FamilyTable expected = Reference();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.spoil();
        EXPECT_TRUE(SameFamilyTables(expected, Indexed(stats)));
        EXPECT_EQ(Candidates(), stats.filesRead);
        if (fs::is_directory(IndexPath())) {
            EXPECT_EQ(0, stats.indexesWritten);  // cannot replace a folder
            fs::remove(IndexPath());
            Indexed(stats);
        }
        EXPECT_TRUE(SameFamilyTables(expected, Indexed(stats)));
        EXPECT_EQ(0, stats.filesRead) << "the index was rewritten";
    }
}

TEST_F(FontIndexTest, AnUnwritableIndexFolderLeavesLoadingWorking) {
    settings_.folder = fonts_ / "readme.txt/ksfontmgr";  // below a file: no one can create it
    IndexStats stats;
    EXPECT_TRUE(SameFamilyTables(Reference(), Indexed(stats)));
    EXPECT_EQ(0, stats.indexesWritten);
    EXPECT_TRUE(SameFamilyTables(Reference(), Indexed(stats)));
}

// The index of the fixture folder with every name of "KsTest Sans" made
// "KsTest Forged", its stamps kept: what someone who can write the cache
// folder can plant, since stamps are public.
std::string ForgedIndex(const std::string& good) {
    ks::registry::DirectoryIndex index;
    if (!ks::registry::DecodeIndex(good, index)) return {};
    for (ks::registry::IndexedFile& file : index.files) {
        for (ks::registry::FaceInfo& face : file.file.faces) {
            if (face.names.freetypeFamily != "KsTest Sans") continue;
            face.names.freetypeFamily = "KsTest Forged";
            for (auto& record : face.names.records) record.text = u"KsTest Forged";
        }
    }
    return ks::registry::EncodeIndex(index);
}

bool HasFamily(const FamilyTable& table, const std::string& name) {
    for (const std::string& record : table.records)
        if (record.find(name) != std::string::npos) return true;
    return false;
}

// A valid index that only someone else can have written is not believed:
// the table is that of a scan, and no index goes into a folder of others.
TEST_F(FontIndexTest, AForgedIndexThatOthersCouldHaveWrittenIsIgnored) {
    IndexStats stats;
    Indexed(stats);
    const std::string forged = ForgedIndex(ReadAll(IndexPath()));
    ASSERT_FALSE(forged.empty());
    const FamilyTable expected = Reference();
    // In the user's own folder the forgery is believed: the cases below show
    // the checks, not a fixture that fails anyway.
    WriteAll(IndexPath(), forged);
    ASSERT_TRUE(HasFamily(Indexed(stats), "KsTest Forged"));
    ASSERT_FALSE(HasFamily(expected, "KsTest Forged"));

    ScratchDir elsewhere;
    const std::string theirs = elsewhere / "theirs";
    struct Case {
        const char* what;
        std::function<bool()> plant;  // false when this system cannot make it
        bool written;                 // whether the load can put its own index in place
    };
    const Case cases[] = {
        {"in a folder writable by others", [&] { return LetOthersWrite(cache_.Path()); }, false},
        {"in a folder of another user", [&] { return GiveToAnotherUser(cache_.Path()); }, false},
        {"writable by others", [&] { return LetOthersWrite(IndexPath()); }, true},
        {"of another user", [&] { return GiveToAnotherUser(IndexPath()); }, true},
        {"through a link into a folder of another user",
         [&] {
             fs::create_directory(theirs);
             fs::rename(IndexPath(), theirs + "/" + ks::registry::IndexFileName(fonts_.Path()));
             settings_.folder = cache_ / "link";
             return GiveToAnotherUser(theirs) && MakeSymlink(theirs, cache_ / "link");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings_.folder = cache_.Path();
        ASSERT_TRUE(MakePrivate(cache_.Path()));
        fs::remove_all(theirs);
        fs::remove(cache_ / "link");
        WriteAll(IndexPath(), forged);
        ASSERT_TRUE(MakePrivate(IndexPath()));
        if (!c.plant()) {
            std::printf("skipped \"%s\": %s\n", c.what, kCannotMakeAccess);
            continue;
        }
        EXPECT_TRUE(SameFamilyTables(expected, Indexed(stats)));
        EXPECT_EQ(Candidates(), stats.filesRead);
        EXPECT_EQ(c.written ? 1 : 0, stats.indexesWritten);
        if (!c.written) {
            const std::string planted =
                ReadAll(settings_.folder + "/" + ks::registry::IndexFileName(fonts_.Path()));
            EXPECT_EQ(forged, planted) << "nothing was written into a folder of others";
        }
    }
    settings_.folder = cache_.Path();
    MakePrivate(cache_.Path());  // so that the scratch folder can go
}

// Under a file-size limit of half the index's size: 0 when the table is
// whole and nothing is left in the cache folder.
int LoadsUnderALimit(const std::vector<std::string>& arguments) {
    const IndexLoads loads(arguments[0], arguments[1]);
    const FamilyTable expected = loads.Reference();
    if (!LowerFileSizeLimit(std::stoull(arguments[2]))) return 2;
    IndexStats stats;
    const bool same = static_cast<bool>(SameFamilyTables(expected, loads.Indexed(stats)));
    // The small list of the system's folders may fit; no index or temporary file may be left.
    bool onlyTheFolderList = true;
    for (const fs::directory_entry& entry : fs::directory_iterator(arguments[1]))
        onlyTheFolderList = onlyTheFolderList && entry.path().filename() == ks::platform::kFolderListName;
    return !same ? 3 : stats.indexesWritten != 0 ? 4 : !onlyTheFolderList ? 5 : 0;
}
KS_CHILD_MAIN("loads-under-a-limit", LoadsUnderALimit);

// Under a file-size limit below the index's size, the host lives, the
// table is whole and nothing is left in the cache folder.
TEST_F(FontIndexTest, AFileSizeLimitBelowTheIndexLeavesTheHostAliveWithTheTable) {
    KS_SKIP_ON_WINDOWS("Windows has no file-size limit of a process");
    IndexStats stats;
    Indexed(stats);
    const auto size = fs::file_size(IndexPath());
    fs::remove(IndexPath());
    EXPECT_EQ(
        0,
        ChildProcess("loads-under-a-limit", {fonts_.Path(), cache_.Path(), std::to_string(size / 2)}).Wait());
}

// One of several processes loading at once, some rounds from no index:
// 0 when each round gave the full table.
int LoadsAtOnce(const std::vector<std::string>& arguments) {
    const IndexLoads loads(arguments[0], arguments[1]);
    const int child = std::stoi(arguments[2]);
    const FamilyTable expected = loads.Reference();
    bool same = true;
    for (int round = 0; round < 6 && same; ++round) {
        IndexStats stats;
        // Some rounds start from nothing, so that writes and reads overlap.
        std::error_code ignored;
        if (round % 3 == child % 3) fs::remove(loads.IndexPath(), ignored);
        same = static_cast<bool>(SameFamilyTables(expected, loads.Indexed(stats)));
    }
    return same ? 0 : 1;
}
KS_CHILD_MAIN("loads-at-once", LoadsAtOnce);

// Processes loading at once each see a whole index or none.
TEST_F(FontIndexTest, ProcessesLoadingAtOnceAllGetTheFullTable) {
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (int child = 0; child < 4; ++child)
        children.push_back(std::make_unique<ChildProcess>(
            "loads-at-once", std::vector<std::string>{fonts_.Path(), cache_.Path(), std::to_string(child)}));
    for (const auto& child : children) EXPECT_EQ(0, child->Wait());
}

// Through the exported functions: the index is on by default, in the
// folder the environment names, and off with KS_FONTMGR_NO_CACHE.
TEST_F(FontIndexTest, TheEnvironmentNamesTheIndexFolderOrTurnsTheIndexOff) {
    const std::string name = ks::registry::IndexFileName(fonts_.Path());
    // Loads through FontLibLoadFonts; true when the index went to `where`
    // (the manager's own default index folder when null).
    const auto loadPublicly = [&](const char* where) {
        ManagerScope manager;
        KsSArray<KsString> list;
        list.Add(KsString(fonts_.Path().c_str()));
        FontLibSetFontDirectories(list);
        EXPECT_TRUE(FontLibLoadFonts());
        return fs::exists(where ? std::string(where) + "/" + name : manager.IndexFolder() + "/" + name);
    };
    ScratchDir named;
    EXPECT_TRUE(loadPublicly(nullptr));
    {
        const ScopedEnv folder("KS_FONTMGR_CACHE_DIR", (named / "index").c_str());
        EXPECT_TRUE(loadPublicly((named / "index").c_str()));
        EXPECT_FALSE(loadPublicly(nullptr));
    }
    {
        const ScopedEnv folder("KS_FONTMGR_CACHE_DIR", (named / "off").c_str());
        const ScopedEnv off("KS_FONTMGR_NO_CACHE", "");
        EXPECT_FALSE(loadPublicly((named / "off").c_str()));
        EXPECT_FALSE(loadPublicly(nullptr));
    }
}

// Several folders through the index, their stamps taken ahead of
// registration on a second thread (from the first file on) or inline.
class StampsAheadTest : public ::testing::Test {
protected:
    struct Load {
        FamilyTable table;
        ks::registry::LoadedStamps stamps;
        IndexStats stats;
    };

    StampsAheadTest() {
        settings_.enabled = true;
        settings_.folder = cache_.Path();
        settings_.racyWindowNs = 0;
        const ks::ft::RegistrationLibrary library;
        settings_.freetypeVersion = ks::registry::IndexSettingsFromEnvironment(library.Get()).freetypeVersion;
        const char* const fonts[3][4] = {
            {"ks_sans_bold.ttf", "ks_type1.pfb", "ks_type1.pfm", "names_lang.ttf"},
            {"ks_cubic.otf", "ks_pair.ttc", "not_a_font.ttf", "ks_nokern.ttf"},
            {"ks_duo.ttc", "ks_han_jp.ttf", "dozuri_lower.ttf", "ks_sans.ttf"},
        };
        for (int f = 0; f < 3; ++f) {
            for (const char* name : fonts[f]) folders_[f].Copy(FixturePath(name), name);
        }
    }

    Load Loaded(size_t stampAheadFrom, bool fullFreeType = false) const {
        ManagerScope manager;
        KsSArray<KsString> list;
        for (const ScratchDir& folder : folders_) list.Add(KsString(folder.Path().c_str()));
        FontLibSetFontDirectories(list);
        Load load;
        LoadOptions options;
        options.fullFreeType = fullFreeType;
        options.index = &settings_;
        options.stats = &load.stats;
        options.stampAheadFrom = stampAheadFrom;
        LoadFonts(*g_fontMgr, options);
        load.table = CurrentFamilyTable();
        load.stamps = g_fontMgr->Loaded();
        return load;
    }

    void ExpectSameStamps(const ks::registry::LoadedStamps& expected,
                          const ks::registry::LoadedStamps& actual) {
        EXPECT_EQ(expected.conclusive, actual.conclusive);
        ASSERT_EQ(expected.folders.size(), actual.folders.size());
        // The per-user fonts folder after them is another scratch folder each time.
        for (size_t f = 0; f < std::size(folders_); ++f) {
            SCOPED_TRACE(expected.folders[f].path);
            EXPECT_EQ(expected.folders[f].path, actual.folders[f].path);
            EXPECT_EQ(expected.folders[f].stamp, actual.folders[f].stamp);
            EXPECT_EQ(expected.folders[f].files, actual.folders[f].files);
        }
    }

    ScratchDir folders_[3];
    ScratchDir cache_;
    ScopedEnv noSystemFonts_{ks::platform::kNoSystemFontsVariable, "1"};
    IndexSettings settings_;
};

// A warm load of folders from the index, one of them without its index
// (listed and read again), gives the same table, stamps and counts whoever
// took the stamps, also when no second thread can be started.
TEST_F(StampsAheadTest, AheadOrInlineTheLoadKeepsTheSameStamps) {
    Loaded(ks::platform::kStampHere);  // writes the indexes
    const auto relist = [&] { fs::remove(cache_ / ks::registry::IndexFileName(folders_[1].Path())); };
    relist();
    const Load inline_ = Loaded(ks::platform::kStampHere);
    EXPECT_EQ(2, inline_.stats.foldersFromIndex);
    EXPECT_EQ(4, inline_.stats.filesRead);
    EXPECT_TRUE(SameFamilyTables(Loaded(ks::platform::kStampHere, true).table, inline_.table));
    const auto same = [&](const Load& load) {
        EXPECT_TRUE(SameFamilyTables(inline_.table, load.table));
        ExpectSameStamps(inline_.stamps, load.stamps);
        EXPECT_EQ(inline_.stats.foldersFromIndex, load.stats.foldersFromIndex);
        EXPECT_EQ(inline_.stats.foldersListed, load.stats.foldersListed);
        EXPECT_EQ(inline_.stats.filesRead, load.stats.filesRead);
        EXPECT_EQ(inline_.stats.filesFromIndex, load.stats.filesFromIndex);
        EXPECT_EQ(inline_.stats.indexesWritten, load.stats.indexesWritten);
    };
    relist();
    same(Loaded(ks::platform::kStampHere));
    relist();
    same(Loaded(1));
    const NoNewThreads refused;
    if (!refused.Refusing()) return;
    relist();
    same(Loaded(1));
}

// Stamped ahead, a file rewritten in place in the last folder (same size,
// modification time put back) is read again.
TEST_F(StampsAheadTest, AFileRewrittenInPlaceIsReadAgainWithStampsAhead) {
    Loaded(1);
    const std::string sans = folders_[2] / "ks_sans.ttf";
    ChangeVisibly(sans, [&] {
        const auto before = StatOf(sans);
        WriteAll(sans, RenamedSans());
        RestoreModified(sans, before);
    });
    const Load load = Loaded(1);
    EXPECT_EQ(1, load.stats.filesRead);
    EXPECT_EQ(3, load.stats.foldersFromIndex);
    EXPECT_TRUE(SameFamilyTables(Loaded(1, true).table, load.table));
}

// A folder that goes after its scan was made and before its files register:
// its files are gone (read, nothing found) when their stamps are taken
// after it went, and from the index when the second thread took them
// before; the folder before it is untouched and nothing is lost.
TEST_F(StampsAheadTest, AFolderThatGoesMidLoadGivesItsFilesUpCleanly) {
    for (size_t aheadFrom : {ks::platform::kStampHere, size_t(1)}) {
        SCOPED_TRACE(testing::Message() << "ahead from " << aheadFrom);
        ScratchDir gone;
        for (const char* name : {"ks_sans.ttf", "ks_cubic.otf", "ks_duo.ttc"})
            gone.Copy(FixturePath(name), name);
        const ks::ft::RegistrationLibrary library;
        const auto scanBoth = [&](IndexStats& stats) {
            ks::platform::FolderStamper stamper(2, aheadFrom);
            ks::registry::FolderScan kept(
                std::u16string(folders_[0].Path().begin(), folders_[0].Path().end()),
                [](const std::u16string&) { return true; }, settings_, stats, stamper);
            ks::registry::FolderScan going(
                std::u16string(gone.Path().begin(), gone.Path().end()),
                [](const std::u16string&) { return true; }, settings_, stats, stamper);
            if (stats.foldersFromIndex == 2) fs::remove_all(gone.Path());
            int facesGone = 0;
            for (size_t i = 0; i < kept.Count(); ++i) kept.Info(i, library.Get());
            for (size_t i = 0; i < going.Count(); ++i)
                facesGone += int(going.Info(i, library.Get()).faces.size());
            kept.Save();
            going.Save();
            ks::registry::LoadedStamps stamps;
            kept.Record(stamps);
            going.Record(stamps);
            return std::make_pair(facesGone, stamps);
        };
        IndexStats stats;
        scanBoth(stats);  // writes both indexes
        stats = IndexStats();
        const auto [faces, stamps] = scanBoth(stats);
        ASSERT_EQ(2, stats.foldersFromIndex);
        EXPECT_EQ(4 + 3 - stats.filesRead, stats.filesFromIndex) << "the kept folder all from the index";
        ASSERT_EQ(2u, stamps.folders.size());
        for (const auto& [name, stamp] : stamps.folders[0].files)
            EXPECT_NE(ks::platform::FileKind::kMissing, stamp.kind) << name;
        // Each file of the folder that went was stamped before it went (and
        // answered from the index), or after (missing, read, no faces), or
        // while it went (its unlinking changed its stamp: read).
        int missing = 0;
        for (const auto& [name, stamp] : stamps.folders[1].files)
            missing += stamp.kind == ks::platform::FileKind::kMissing;
        EXPECT_LE(missing, stats.filesRead);
        if (aheadFrom == ks::platform::kStampHere) {
            EXPECT_EQ(3, missing);
            EXPECT_EQ(0, faces);
        }
        EXPECT_FALSE(stamps.folders[1].stamp == ks::platform::StampOf(gone.Path())) << "revalidation sees it";
    }
}

}  // namespace
