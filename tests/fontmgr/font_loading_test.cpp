// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/loaded_library.h"
#include "support/manager_scope.h"
#include "support/platform_skip.h"
#include "support/private_fontconfig.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

using namespace ks::fontmgr;
using namespace ks::registry;

namespace {

// Ends in a slash because file names are appended to it directly.
const char kDejaVu[] = "/usr/share/fonts/truetype/dejavu/";
const char kMicroHei[] = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Gives an empty string when getcwd fails, which includes a path too long for the 4096-byte
// buffer.
std::string CurrentDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

// The count starts at -1, so a call that never writes its out parameter cannot pass for an empty
// table, which reports 0.
int FamilyCount() {
    int count = -1;
    FontLibFontMgrExist(&count);
    return count;
}

// Returns the family's index in the table, or -1 when the name is not found. The English name the
// lookup also produces is dropped here.
int FamilyOf(const char16_t* name) {
    KsString english;
    return FontLibFindEnglishFontName(KsString(name), english);
}

// A font folder with every kind of file loading meets.
class MixedFolder {
public:
    MixedFolder() {
        dir.Copy(FixturePath("ks_sans.ttf"), "a.ttf");
        dir.Copy(FixturePath("ks_sans_bold.ttf"), "sans-bold.ttf");
        // The upper-case extension is deliberate: this font's family, KsTest Cubic, is expected in
        // the table, so extensions have to match whatever their case.
        dir.Copy(FixturePath("ks_cubic.otf"), "b.TTF");
        dir.Copy(FixturePath("dozuri_lower.ttf"), "dozuri.ttf");
        // Passes the extension check but cannot be parsed. Loading has to skip it and still
        // succeed with the other files.
        dir.Copy(FixturePath("not_a_font.ttf"), "broken.ttf");
        dir.Write("readme.txt", "not a font\n");
        // Fonts under names that are never candidates.
        dir.Copy(FixturePath("names_two_english.ttf"), "x.DLL");
        dir.Copy(FixturePath("names_lang.ttf"), "y.exe");
        // Ends in the letters of a library extension but has no dot.
        dir.Copy(FixturePath("names_mac_only.ttf"), "zdll");
        dir.MakeFolder("sub");
        // A usable collection one level down. Its families are absent from the expected list,
        // which shows that subfolders of a given directory are not entered.
        dir.Copy(FixturePath("ks_pair.ttc"), "sub/pair.ttc");
        for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                 "DejaVuSans-BoldOblique.ttf"})
            dir.Copy(std::string(kDejaVu) + file, file);
        // Bitmap formats with no outlines to scale, so neither this file nor the next may add a
        // family.
        dir.Copy("/usr/share/wine/fonts/sserife.fon", "sserife.fon");
        dir.Copy("/usr/share/fonts/X11/misc/10x20-ISO8859-1.pcf.gz", "10x20.pcf.gz");
        // TrueType fonts of bitmap strikes only: nothing to scale either.
        dir.Copy(FixturePath("ks_bitmap_only.ttf"), "bitmap.ttf");
        dir.Copy(FixturePath("ks_bitmap_emptyglyf.ttf"), "bitmap-glyf.ttf");
    }
    ScratchDir dir;
};

TEST(FontLoadingTest, LoadsSortsAndMergesStylesOfAFolder) {
    // Declared before the manager, so the files are removed only after the manager is gone.
    MixedFolder folder;
    ManagerScope manager;
    // Taken before loading because a scan must leave the process's working directory as it found
    // it.
    const std::string before = CurrentDirectory();
    ASSERT_TRUE(manager.Load({folder.dir.Path()}));
    EXPECT_EQ(before, CurrentDirectory());

    // Case-insensitive order: "dozuri rav" sorts before "KsTest".
    EXPECT_EQ((std::vector<std::u16string>{u"DejaVu Sans", u"dozuri rav", u"KsTest Cubic", u"KsTest Sans"}),
              manager.Families());
    const FamilyRecord& dejaVu = g_fontMgr->Families()[0];
    // Listed in slot order: slot 1 is italic, slot 2 is bold, and slot 3 is both (1 + 2). The
    // files were copied in another order, so the style decides the slot and not the order of
    // arrival.
    const std::string expected[] = {"DejaVuSans.ttf", "DejaVuSans-Oblique.ttf", "DejaVuSans-Bold.ttf",
                                    "DejaVuSans-BoldOblique.ttf"};
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(Text(KsString((folder.dir / expected[slot]).c_str())), Text(dejaVu.FilePaths[slot]));
    }
    const FamilyRecord& sans = g_fontMgr->Families()[3];
    EXPECT_FALSE(sans.FilePaths[0].IsEmpty());
    // Slot 2 holds sans-bold.ttf: two files have merged into one family rather than making two
    // entries.
    EXPECT_FALSE(sans.FilePaths[2].IsEmpty());

    KsFontKey symbol;
    FontLibGetSymbolFontKey(symbol);
    // Index 1 is "dozuri rav" in the sorted list, so the symbol key picks that family over the
    // first one, even in its lower-case spelling.
    EXPECT_EQ(1, symbol.FontFamilyIndex());
    EXPECT_EQ(10, symbol.GetFontSize());
    EXPECT_FALSE(symbol.IsBold() || symbol.IsItalic() || symbol.IsUnderlined());
}

// A copy of a fixture font whose OS/2 weight class is `weight`.
std::string WithWeight(const ScratchDir& dir, const std::string& fixture, const std::string& name,
                       uint16_t weight) {
    // The patch goes into a copy, so the shared fixture stays as it is. Opening for both reading
    // and writing keeps the existing contents instead of truncating them.
    const std::string path = dir.Copy(FixturePath(fixture.c_str()), name);
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // Font files are big-endian: the bytes 0x02 0x58 give 600. A failed read leaves the zeros in
    // place, so a bad file shows no tables and ends in the failure below.
    auto readU16 = [&file](std::streamoff at) {
        unsigned char b[2] = {};
        file.seekg(at);
        file.read(reinterpret_cast<char*>(b), 2);
        return unsigned(b[0] << 8 | b[1]);
    };
    const unsigned tables = readU16(4);
    for (unsigned i = 0; i < tables; ++i) {
        char record[16];
        // The table directory starts after a 12-byte header and has 16 bytes per record, so record
        // 2 is at offset 44.
        file.seekg(12 + 16 * i);
        file.read(record, sizeof record);
        if (std::string(record, 4) != "OS/2") continue;
        // The cast to uint8_t comes first because char may be signed, and a byte of 0x80 or more
        // would otherwise turn negative. Widening to streamoff leaves room for the shift by 24.
        const auto u8 = [&record](int at) { return std::streamoff(uint8_t(record[at])); };
        const std::streamoff table = u8(8) << 24 | u8(9) << 16 | u8(10) << 8 | u8(11);
        // High byte first: 900 is 0x0384, written as 0x03 0x84.
        const char bytes[2] = {char(weight >> 8), char(weight & 0xFF)};
        file.seekp(table + 4);  // usWeightClass
        file.write(bytes, 2);
        return path;
    }
    // Records the failure without stopping, since the fatal ASSERT macros cannot be used in a
    // function that returns a value.
    ADD_FAILURE() << fixture << " has no OS/2 table";
    return path;
}

// Faces of one family claim a slot by their style bits; the slot keeps the
// one of the weight nearest the slot's however the folders, or the files
// given one by one, are ordered, and a warm start from the index agrees.
TEST(FontLoadingTest, ASlotKeepsTheFaceNearestItsWeightInEitherOrder) {
    ScratchDir a, b;
    // Only the weight class changes, so each copy still claims the slot of its fixture's style.
    // Taking the usual 400 for regular, light is 100 away and demi 200, so light wins slot 0. For
    // bold at 700, bold is exact and heavy is 200 away.
    const std::string demi = WithWeight(a, "ks_sans.ttf", "demi.ttf", 600);
    const std::string heavy = WithWeight(a, "ks_sans_bold.ttf", "heavy.ttf", 900);
    const std::string light = WithWeight(b, "ks_sans.ttf", "light.ttf", 300);
    const std::string bold = WithWeight(b, "ks_sans_bold.ttf", "bold.ttf", 700);
    // A failed ASSERT in here leaves only the lambda, not the test, and the trace text tells which
    // call it came from.
    auto expectSlots = [&light, &bold](const char* how) {
        SCOPED_TRACE(how);
        const int family = FamilyOf(u"KsTest Sans");
        ASSERT_NE(-1, family);
        const FamilyRecord& record = g_fontMgr->Families()[family];
        EXPECT_EQ(Text(KsString(light.c_str())), Text(record.FilePaths[0]));
        EXPECT_EQ(Text(KsString(bold.c_str())), Text(record.FilePaths[2]));
    };
    // In one order the nearer faces come last and must replace those already in the slots; in the
    // other they come first and must hold their place.
    for (const auto& folders : {std::vector<std::string>{a.Path(), b.Path()}, {b.Path(), a.Path()}}) {
        SCOPED_TRACE("folders " + folders[0] + ", " + folders[1]);
        ManagerScope manager;
        ASSERT_TRUE(manager.Load(folders));
        expectSlots("cold");
        // Emptying the table first is essential, because a load into a filled table adds nothing.
        // The manager keeps its directories, so the second load needs no arguments.
        FontLibRemoveAllFonts();
        ASSERT_TRUE(FontLibLoadFonts());
        expectSlots("warm, from the index");
    }
    for (const auto& files :
         {std::vector<std::string>{demi, heavy, light, bold}, {light, bold, demi, heavy}}) {
        ManagerScope manager;
        KsSArray<KsString> paths;
        for (const std::string& path : files) paths.Add(KsString(path.c_str()));
        // Takes the paths directly, without a folder scan, so the order of the list is the order
        // in which faces compete.
        FontLibLoadAllFontOrvex(paths);
        expectSlots(("files from " + files[0]).c_str());
    }
}

TEST(FontLoadingTest, SymbolKeyFallsBackToTheDefaultFontThenTheFirstFamily) {
    ScratchDir dir;
    dir.Copy(FixturePath("ks_sans.ttf"), "sans.ttf");
    dir.Copy(FixturePath("ks_cubic.otf"), "cubic.otf");
    // A default sans that does not sort first: the symbol key still falls
    // to the first family, not to a stand-in a name lookup would choose.
    dir.Copy("/usr/share/fonts/opentype/urw-base35/C059-Roman.otf", "c059.otf");
    dir.Copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "dejavu.ttf");
    // The sorted table is C059, DejaVu Sans, KsTest Cubic, KsTest Sans, which puts the named
    // default at 3. An empty or unknown default ends at 0, C059.
    const std::pair<const char16_t*, int> cases[] = {{u"KsTest Sans", 3}, {u"", 0}, {u"Missing", 0}};
    for (const auto& [defaultName, family] : cases) {
        KsFontMgrInitializationData data;
        data.DefaultFontName = KsString(defaultName);
        ManagerScope manager(data);
        ASSERT_TRUE(manager.Load({dir.Path()}));
        KsFontKey symbol;
        FontLibGetSymbolFontKey(symbol);
        EXPECT_EQ(family, symbol.FontFamilyIndex());
    }
}

TEST(FontLoadingTest, LoadsOnlyIntoAnEmptyTable) {
    ScratchDir first;
    first.Copy(FixturePath("ks_sans.ttf"), "sans.ttf");
    first.Copy(FixturePath("ks_cubic.otf"), "cubic.otf");
    ManagerScope manager;
    ASSERT_TRUE(manager.Load({first.Path()}));
    EXPECT_EQ(1, FamilyOf(u"KsTest Sans"));

    ScratchDir second;
    second.Copy(FixturePath("ks_pair.ttc"), "pair.ttc");
    second.Copy(FixturePath("ks_sans.ttf"), "sans.ttf");
    // Succeeds although nothing is added: the count stays at 2, where merging the second folder
    // would have made it 4.
    EXPECT_TRUE(manager.Load({second.Path()}));
    EXPECT_EQ(2, FamilyCount());

    FontLibRemoveAllFonts();
    EXPECT_EQ(0, FamilyCount());
    // Loads from the second folder, so the earlier call did record its directories even though it
    // left the table alone.
    ASSERT_TRUE(FontLibLoadFonts());
    EXPECT_EQ((std::vector<std::u16string>{u"KsTest Alpha", u"KsTest Beta", u"KsTest Sans"}),
              manager.Families());
    // The same name was looked up at index 1 earlier, so a stale cached answer would show up here.
    EXPECT_EQ(2, FamilyOf(u"KsTest Sans"));  // the cache was emptied
}

TEST(FontLoadingTest, NothingToLoad) {
    ScratchDir empty;
    // A configuration without font folders. Otherwise the system's fonts would be found and the
    // loads below would succeed.
    PrivateFontconfig noSystemFonts(empty, {});
    ScratchDir unusable;
    unusable.Write("a.ttf", "text");
    for (const std::string& folder : {empty.Path(), unusable.Path(), empty / "missing"}) {
        ManagerScope manager;
        EXPECT_FALSE(manager.Load({folder}));
        EXPECT_EQ(0, FamilyCount());
    }
    {
        // The inner scope ends the manager's life before the two calls that follow it.
        ManagerScope manager;
        EXPECT_FALSE(manager.Load({}));
    }
    FontLibRemoveAllFonts();
    EXPECT_FALSE(FontLibLoadFonts());  // no manager
}

TEST(FontLoadingTest, WithoutDirectoriesTheHostLibrarysFolderIsScanned) {
    ScratchDir hostFolder;
    hostFolder.Copy(FixturePath("dozuri.ttf"), "DozuriRAV.otf");
    ManagerScope manager;
    // The library is copied beside the font, so that loading it makes this folder the one to scan.
    LoadedLibrary host(hostFolder.Copy(KS_TEST_M4XLIBS, kHostLibraryFile));
    ASSERT_TRUE(host.IsLoaded());
    // Called directly rather than through manager.Load, so no directories are ever set.
    ASSERT_TRUE(FontLibLoadFonts());
    EXPECT_EQ(std::vector<std::u16string>{u"Dozuri RAV"}, manager.Families());
    KsSArray<KsString> directories;
    FontLibGetFontDirectories(directories);
    EXPECT_EQ(0u, directories.Count());  // only the scan's own copy grew
    KsFontKey symbol;
    FontLibGetSymbolFontKey(symbol);
    EXPECT_EQ(0, symbol.FontFamilyIndex());
    EXPECT_TRUE(symbol.IsTTFSymbols());
}

TEST(FontLoadingTest, UserFontsFolderIsScannedAfterTheDirectories) {
    ScratchDir dir;
    dir.Copy(FixturePath("ks_sans.ttf"), "sans.ttf");
    ManagerScope manager;
    const std::filesystem::path fonts = manager.UserFontsFolder();
    std::filesystem::create_directories(fonts);
    std::filesystem::copy_file(FixturePath("ks_cubic.otf"), fonts / "cubic.otf");
    std::filesystem::copy_file(FixturePath("ks_sans_lower.ttf"), fonts / "lower.ttf");
    ASSERT_TRUE(manager.Load({dir.Path()}));
    EXPECT_EQ((std::vector<std::u16string>{u"KsTest Cubic", u"KsTest Sans"}), manager.Families());
    // Slot 1 comes from lower.ttf: a file in the user's folder joins the family that sans.ttf
    // began in the given directory.
    EXPECT_FALSE(g_fontMgr->Families()[1].FilePaths[1].IsEmpty());
}

// The system's fonts: the folders of a private fontconfig configuration.
class SystemFontsTest : public testing::Test {
protected:
    // Only the top "fonts" folder is configured, while the fonts sit one and two levels below it,
    // so finding both takes a full descent.
    SystemFontsTest() {
        system.MakeFolder("fonts");
        system.MakeFolder("fonts/sub");
        system.MakeFolder("fonts/sub/deeper");
        system.Copy(FixturePath("ks_sans.ttf"), "fonts/sub/system-sans.ttf");
        system.Copy(FixturePath("ks_cubic.otf"), "fonts/sub/deeper/cubic.otf");
        host.Copy(FixturePath("ks_sans.ttf"), "host-sans.ttf");
    }
    ScratchDir system;
    ScratchDir host;
    // Must stay declared after system, from which it is initialised. Members are set up before the
    // constructor body runs, so the configuration names the folder before it is created; it only
    // has to exist by the time of loading.
    PrivateFontconfig config{system, {system / "fonts"}};
};

TEST_F(SystemFontsTest, WithoutDirectoriesTheWholeTreeIsScanned) {
    KS_SKIP_ON_WINDOWS(
        "no configured tree: CSIDL_FONTS is scanned without subfolders (windows_folders_test)");
    ManagerScope manager;
    ASSERT_TRUE(manager.Load({}));
    EXPECT_EQ((std::vector<std::u16string>{u"KsTest Cubic", u"KsTest Sans"}), manager.Families());
    EXPECT_EQ(Text(KsString((system / "fonts/sub/system-sans.ttf").c_str())),
              Text(g_fontMgr->Families()[1].FilePaths[0]));
}

TEST_F(SystemFontsTest, HostDirectoriesComeFirst) {
    KS_SKIP_ON_WINDOWS(
        "no configured tree: CSIDL_FONTS is scanned without subfolders (windows_folders_test)");
    ManagerScope manager;
    ASSERT_TRUE(manager.Load({host.Path()}));
    EXPECT_EQ((std::vector<std::u16string>{u"KsTest Cubic", u"KsTest Sans"}), manager.Families());
    // Both places offer the same regular face, and the host's copy keeps the slot because it came
    // first. KsTest Cubic exists only in the system tree, so that tree was scanned as well.
    EXPECT_EQ(Text(KsString((host / "host-sans.ttf").c_str())), Text(g_fontMgr->Families()[1].FilePaths[0]));
}

TEST_F(SystemFontsTest, SwitchLeavesThemOut) {
    ScopedEnv off("KS_FONTMGR_NO_SYSTEM_FONTS", "1");
    ManagerScope manager;
    EXPECT_FALSE(manager.Load({}));
    ASSERT_TRUE(manager.Load({host.Path()}));
    // KsTest Cubic is missing because the system tree is left out, while the given directory still
    // loads.
    EXPECT_EQ(std::vector<std::u16string>{u"KsTest Sans"}, manager.Families());
}

// The machine's own configuration, as a host without settings meets it.
TEST(FontLoadingTest, RealSystemFontsWithoutDirectories) {
    KS_SKIP_ON_WINDOWS("Debian's fonts through fontconfig; the Wine prefix's fonts folder is empty");
    ScopedEnv systemConfiguration("FONTCONFIG_FILE", nullptr);
    ManagerScope manager;
    ASSERT_TRUE(manager.Load({}));
    for (const char16_t* family : {u"DejaVu Sans", u"Liberation Sans", u"Nimbus Sans"}) {
        const int index = FamilyOf(family);
        ASSERT_NE(-1, index);
        // Searching backwards from position 0 can only match at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(0u, Text(g_fontMgr->Families()[index].FilePaths[0]).rfind(u"/usr/share/fonts/", 0));
    }
}

TEST(FontLoadingTest, OneFontVariableStopsAfterTheFirstTakenFile) {
    ScratchDir dir;
    dir.Write("broken.ttf", "text");
    dir.Copy(FixturePath("ks_sans.ttf"), "sans.ttf");
    dir.Copy(FixturePath("ks_cubic.otf"), "cubic.otf");
    ScopedEnv oneFont("KS_FONTMGR_ONEFONT", "");
    ManagerScope manager;
    EXPECT_TRUE(manager.Load({dir.Path()}));
    // Two usable fonts are present, so 1 shows that the scan stopped early, and that broken.ttf
    // did not count as the file taken. Which of the two was loaded is left open.
    EXPECT_EQ(1, FamilyCount());
}

TEST(FontLoadingTest, ExplicitFilesAndNamesAreAddedUnsorted) {
    ManagerScope manager;
    KsSArray<KsString> files;
    files.Add(KsString(FixturePath("ks_sans.ttf").c_str()));
    files.Add(KsString(FixturePath("not_a_font.ttf").c_str()));
    files.Add(KsString(FixturePath("ks_cubic.otf").c_str()));
    // These three loaders add nothing from a list that FontLibLoadAllFontOrvex then loads.
    FontLibLoadCatiaFont(files);
    FontLibLoadUGFont(files);
    FontLibLoadCreoFont(files);
    EXPECT_EQ(0, FamilyCount());
    FontLibLoadAllFontOrvex(files);
    // The families keep the order of the list, whereas a folder scan would sort Cubic first. The
    // unreadable file in the middle does not stop the one after it.
    EXPECT_EQ((std::vector<std::u16string>{u"KsTest Sans", u"KsTest Cubic"}), manager.Families());

    FontLibAddFont(KsString(u"Arial"), KsString(u"Arial E"), true, false);
    // Matches the existing entry regardless of case, so it fills another slot instead of adding a
    // family. The first English name stays, and the slot stores the name as this call spells it.
    FontLibAddFont(KsString(u"arial"), KsString(u"ignored"), false, true);
    ASSERT_EQ(3, FamilyCount());
    const FamilyRecord& arial = g_fontMgr->Families()[2];
    EXPECT_EQ(u"Arial E", Text(arial.EnglishName));
    // The last two arguments are bold and italic: the second call, italic only, filled slot 1, and
    // the first, bold only, slot 2. Slot 0 stays empty as no regular face was added.
    EXPECT_EQ(u"arial", Text(arial.FilePaths[1]));
    EXPECT_EQ(u"Arial", Text(arial.FilePaths[2]));
    EXPECT_TRUE(arial.FilePaths[0].IsEmpty());
    EXPECT_EQ(KS_FONT_TYPE_TRUETYPE, arial.Type);
    EXPECT_TRUE(arial.LocalizedNames.empty());
}

TEST(FontLoadingTest, LocalizedNamesOfARealCollection) {
    ScratchDir dir;
    dir.Copy(kMicroHei, "wqy-microhei.ttc");
    ManagerScope manager;
    g_fontMgr->SetLanguageId(2052);
    ASSERT_TRUE(manager.Load({dir.Path()}));
    // One collection file yields two families.
    ASSERT_EQ(2, FamilyCount());
    const int family = FamilyOf(u"文泉驿微米黑");
    ASSERT_NE(-1, family);
    // The localized and the English name must lead to the same entry, not to two.
    EXPECT_EQ(family, FamilyOf(u"WenQuanYi Micro Hei"));
    EXPECT_EQ(family, FamilyOf(u"wenquanyi micro hei (ps)"));  // another type: still the candidate
    KsString english;
    FontLibFindEnglishFontName(KsString(u"文泉驿微米黑"), english);
    EXPECT_EQ(u"WenQuanYi Micro Hei", Text(english));
    KsFontKey key;
    ASSERT_TRUE(FontLibFindFontKey(KsString(u"WenQuanYi Micro Hei"), 12, key, true, false, false, false));
    EXPECT_EQ(family, key.FontFamilyIndex());
    EXPECT_TRUE(key.IsSoftware());
}

}  // namespace
