// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "support/platform_skip.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"

using namespace ks::platform;

namespace {

std::u16string Wide(const std::filesystem::path& path) {
    std::u16string out;
    std::string narrow = path.string();
    ks::platform::Utf8ToUtf16(narrow.data(), narrow.size(), true, out);
    return out;
}

std::map<std::u16string, bool> Listing(const std::filesystem::path& directory) {
    std::vector<ks::platform::DirectoryEntry> entries;
    EXPECT_TRUE(ks::platform::ListDirectory(Wide(directory), entries));
    std::map<std::u16string, bool> byName;
    for (const auto& e : entries) byName[e.name] = e.isDirectory;
    return byName;
}

TEST(ListDirectoryTest, EntriesWithLinksFollowed) {
    KS_SKIP_ON_WINDOWS("symbolic links");
    ScratchDir dir;
    dir.Write("a.ttf", "x");
    dir.Write("Grüße.otf", "x");
    dir.MakeFolder("sub");
    std::filesystem::create_directory_symlink(dir / "sub", dir / "link-to-dir");
    std::filesystem::create_symlink(dir / "a.ttf", dir / "link-to-file");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");

    std::map<std::u16string, bool> expected = {
        {u".", true},   {u"..", true},          {u"a.ttf", false},        {u"Grüße.otf", false},
        {u"sub", true}, {u"link-to-dir", true}, {u"link-to-file", false}, {u"dangling", false},
    };
    EXPECT_EQ(expected, Listing(dir.Path()));
}

TEST(ListDirectoryTest, CurrentDirectoryNeverChanges) {
    ScratchDir dir;
    dir.Write("f", "x");
    auto before = std::filesystem::current_path();
    Listing(dir.Path());
    EXPECT_EQ(before, std::filesystem::current_path());
}

TEST(ListDirectoryTest, UnlistableDirectoriesFail) {
    KS_SKIP_ON_WINDOWS("POSIX permissions");
    ScratchDir dir;
    auto file = dir.Write("plain", "x");
    std::vector<ks::platform::DirectoryEntry> entries{{u"stale", false}};
    EXPECT_FALSE(ks::platform::ListDirectory(Wide(dir / "missing"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(ks::platform::ListDirectory(Wide(file), entries));
    EXPECT_FALSE(ks::platform::ListDirectory(u"", entries));
}

TEST(UserFontsFolderTest, XdgDataHomeThenHome) {
    KS_SKIP_ON_WINDOWS("the per-user fonts folder is in LOCALAPPDATA");
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::u16string> folder;
    };
    const Case cases[] = {
        {"/data", "/home/u", u"/data/fonts"},
        {nullptr, "/home/u", u"/home/u/.local/share/fonts"},
        {"", "/home/u", u"/home/u/.local/share/fonts"},
        {nullptr, nullptr, std::nullopt},
        {"", "", std::nullopt},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        std::u16string folder = u"unchanged";
        bool found = ks::platform::UserFontsFolder(folder);
        EXPECT_EQ(c.folder.has_value(), found) << int(&c - cases);
        if (c.folder) {
            EXPECT_EQ(*c.folder, folder);
        }
    }
}

TEST(UserFontsFolderTest, FolderIsNotCreated) {
    ScratchDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path().c_str());
    std::u16string folder;
    ASSERT_TRUE(ks::platform::UserFontsFolder(folder));
    EXPECT_FALSE(std::filesystem::exists(dir / "fonts"));
}

TEST(FileAccessTest, ReadableAndOpenedThroughUtf16) {
    ScratchDir dir;
    auto file = dir.Write("Schrift ä.ttf", "abc");
    EXPECT_TRUE(ks::platform::IsReadable(Wide(file)));
    EXPECT_FALSE(ks::platform::IsReadable(Wide(dir / "missing.otf")));

    FILE* f = ks::platform::OpenFileUtf16(Wide(file).c_str(), u"rb");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ('a', std::fgetc(f));
    std::fclose(f);
    EXPECT_EQ(nullptr, ks::platform::OpenFileUtf16(nullptr, u"r"));
    EXPECT_EQ(nullptr, ks::platform::OpenFileUtf16(Wide(file).c_str(), nullptr));
}

}  // namespace
