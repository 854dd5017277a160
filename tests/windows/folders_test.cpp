// SPDX-License-Identifier: MIT
// Windows' own places for fonts, under Wine: the fonts folder (CSIDL_FONTS,
// empty in a fresh prefix, so the test seeds it), the per-user fonts folder
// in LOCALAPPDATA, the folder of the host library M4XLibs.dll holding
// DozuriRAV.otf, and a folder whose name is outside the ANSI code page.
#include <windows.h>
// After windows.h:
#include <shlobj.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "ksfontmgr/ksfontmgr.h"
#include "platform/cache_folder.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "support/fixtures.h"
#include "support/ks_text.h"
#include "support/loaded_library.h"
#include "support/manager_scope.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

fs::path PathOfUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string Utf8OfPath(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path FontsFolder() {
    wchar_t path[MAX_PATH];
    if (!SHGetSpecialFolderPathW(nullptr, path, CSIDL_FONTS, FALSE)) return {};
    return path;
}

bool HasFamily(const char* family) { return FontLibExistFontName(KsString(family)); }

// A font copied into the prefix's fonts folder for the length of a test
// (the test runs alone: every other test expects the folder empty).
class SeededFont {
public:
    SeededFont(const fs::path& folder, const std::string& fixture)
        : path_(folder / ("ks-seeded-" + fixture)) {
        fs::copy_file(PathOfUtf8(FixturePath(fixture.c_str())), path_, fs::copy_options::overwrite_existing);
    }
    ~SeededFont() {
        std::error_code ignored;
        fs::remove(path_, ignored);
    }

private:
    fs::path path_;
};

// The index in LOCALAPPDATA, which each ManagerScope gives a folder of its
// own, with the per-user fonts folder in it.
class WindowsFoldersTest : public ::testing::Test {
protected:
    // Copies the fixture `name` into the per-user fonts folder of `scope`.
    static void AddUserFont(const ManagerScope& scope, const char* name) {
        const fs::path folder = PathOfUtf8(scope.UserFontsFolder());
        fs::create_directories(folder);
        fs::copy_file(PathOfUtf8(FixturePath(name)), folder / name);
    }

    ScratchDir local_;
    ScopedEnv cache_{"KS_FONTMGR_CACHE_DIR", nullptr};
};

struct SwitchCase {
    const char* name;
    const char* noSystemFonts;  // KS_FONTMGR_NO_SYSTEM_FONTS
    bool fontsFolderScanned;
};

void PrintTo(const SwitchCase& c, std::ostream* out) { *out << c.name; }

class FontsFolderTest : public WindowsFoldersTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(FontsFolderTest, FontsFolderThenThePerUserFolder) {
    const fs::path fonts = FontsFolder();
    ASSERT_FALSE(fonts.empty());
    SeededFont seeded(fonts, "ks_nokern.ttf");
    ScopedEnv noSystem("KS_FONTMGR_NO_SYSTEM_FONTS", GetParam().noSystemFonts);
    ManagerScope scope;
    AddUserFont(scope, "ks_cubic.otf");
    ASSERT_TRUE(scope.Load({}));
    EXPECT_EQ(GetParam().fontsFolderScanned, HasFamily("KsTest Nokern")) << Utf8OfPath(fonts);
    EXPECT_TRUE(HasFamily("KsTest Cubic")) << "the per-user folder is scanned either way";
}

INSTANTIATE_TEST_SUITE_P(Switch, FontsFolderTest,
                         ::testing::Values(SwitchCase{"Unset", nullptr, true}, SwitchCase{"Zero", "0", true},
                                           SwitchCase{"One", "1", false}),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(WindowsFoldersTest, PerUserFolderIsMissedWithoutLocalAppData) {
    ScopedEnv noSystem("KS_FONTMGR_NO_SYSTEM_FONTS", "1");
    ManagerScope scope;
    AddUserFont(scope, "ks_cubic.otf");
    ScopedEnv noLocal("LOCALAPPDATA", nullptr);
    EXPECT_FALSE(scope.Load({})) << "no font anywhere";
}

// LOCALAPPDATA set with trailing separators names the same two folders as
// without them: one path per folder, so one index file per folder.
TEST(WindowsLocalAppDataTest, TrailingSeparatorsNameTheSameFolders) {
    for (const char* tail : {"", "\\", "/", "\\\\"}) {
        SCOPED_TRACE(std::string("LOCALAPPDATA ends in \"") + tail + "\"");
        ScopedEnv cache("KS_FONTMGR_CACHE_DIR", nullptr);
        ScopedEnv local("LOCALAPPDATA", (std::string("C:\\Users\\ks\\AppData\\Local") + tail).c_str());
        std::u16string fonts;
        ASSERT_TRUE(ks::platform::UserFontsFolder(fonts));
        EXPECT_EQ(u"C:\\Users\\ks\\AppData\\Local\\Microsoft\\Windows\\Fonts", fonts);
        std::string index;
        ASSERT_TRUE(ks::platform::FontIndexFolder(index));
        EXPECT_EQ("C:\\Users\\ks\\AppData\\Local\\ksfontmgr", index);
    }
}

// The host library's folder comes first when it holds the default font.
TEST_F(WindowsFoldersTest, HostLibraryFolderHoldingDozuriRavComesFirst) {
    ScratchDir hostFolder;
    hostFolder.Copy(FixturePath("ks_sans.ttf"), "DozuriRAV.otf");
    LoadedLibrary host(hostFolder.Copy(KS_TEST_M4XLIBS, "M4XLibs.dll"));
    ASSERT_TRUE(host.IsLoaded());
    ScopedEnv noSystem("KS_FONTMGR_NO_SYSTEM_FONTS", "1");

    ManagerScope scope;
    ASSERT_TRUE(scope.Load({}));
    KsSArray<KsString> folders;
    FontLibGetFontDirectories(folders);
    ASSERT_EQ(1u, folders.Count());
    EXPECT_EQ(fs::path(PathOfUtf8(hostFolder.Path())).lexically_normal(),
              PathOfUtf8(Utf8(folders[0])).lexically_normal());
    EXPECT_TRUE(HasFamily("KsTest Sans")) << "DozuriRAV.otf is a font of the table";
}

TEST_F(WindowsFoldersTest, HostLibraryFolderWithoutDozuriRavIsNotAdded) {
    ScratchDir hostFolder;
    hostFolder.Copy(FixturePath("ks_sans.ttf"), "Dozuri.otf");
    LoadedLibrary host(hostFolder.Copy(KS_TEST_M4XLIBS, "M4XLibs.dll"));
    ASSERT_TRUE(host.IsLoaded());
    ManagerScope scope;
    FontLibSetFontDirectories(KsSArray<KsString>());
    KsSArray<KsString> folders;
    FontLibGetFontDirectories(folders);
    EXPECT_EQ(0u, folders.Count());
}

// Шрифты 字体: Cyrillic and CJK, outside code page 1252.
constexpr char kNonAnsiName[] = "\xD0\xA8\xD1\x80\xD0\xB8\xD1\x84\xD1\x82\xD1\x8B \xE5\xAD\x97\xE4\xBD\x93";

std::u16string Units(const std::string& utf8) {
    std::u16string units;
    EXPECT_TRUE(ks::platform::Utf8ToUtf16(utf8.data(), utf8.size(), true, units));
    return units;
}

// The names of a folder's entries other than "." and "..", each with
// whether it is a folder.
std::map<std::u16string, bool> Listing(const fs::path& folder) {
    std::vector<ks::platform::DirectoryEntry> entries;
    EXPECT_TRUE(ks::platform::ListDirectory(Units(Utf8OfPath(folder)), entries)) << Utf8OfPath(folder);
    std::map<std::u16string, bool> names;
    for (const ks::platform::DirectoryEntry& entry : entries)
        if (entry.name != u"." && entry.name != u"..") names[entry.name] = entry.isDirectory;
    return names;
}

TEST_F(WindowsFoldersTest, FolderOutsideTheAnsiCodePageIsListed) {
    const fs::path folder = PathOfUtf8(local_.Path()) / PathOfUtf8(kNonAnsiName);
    fs::create_directories(folder);
    fs::copy_file(PathOfUtf8(FixturePath("ks_sans.ttf")), folder / "ks_sans.ttf");
    EXPECT_EQ((std::map<std::u16string, bool>{{Units(kNonAnsiName), true}}),
              Listing(PathOfUtf8(local_.Path())))
        << "the name as it is, not through the ANSI code page";
    EXPECT_EQ((std::map<std::u16string, bool>{{u"ks_sans.ttf", false}}), Listing(folder));
}

TEST_F(WindowsFoldersTest, FontInAFolderOutsideTheAnsiCodePageLoads) {
    const fs::path folder = PathOfUtf8(local_.Path()) / PathOfUtf8(kNonAnsiName);
    fs::create_directories(folder);
    fs::copy_file(PathOfUtf8(FixturePath("ks_sans.ttf")), folder / "ks_sans.ttf");
    ScopedEnv noSystem("KS_FONTMGR_NO_SYSTEM_FONTS", "1");
    ManagerScope scope;
    ASSERT_TRUE(scope.Load({Utf8OfPath(folder)}));
    EXPECT_TRUE(HasFamily("KsTest Sans"));
}

}  // namespace
