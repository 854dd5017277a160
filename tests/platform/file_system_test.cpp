// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "support/fifos_and_links.h"
#include "support/platform_skip.h"
#include "support/scoped_env.h"
#include "support/scratch_dir.h"
#include "support/user_folders.h"

using namespace ks::platform;

namespace {

// The calls tested here take UTF-16 paths, while the scratch folder's paths are UTF-8 strings, so
// those are converted here first.
std::u16string Wide(const std::string& utf8) {
    std::u16string out;
    ks::platform::Utf8ToUtf16(utf8.data(), utf8.size(), true, out);
    return out;
}

// Keyed by name, so a comparison does not depend on the order in which the system lists entries; a
// name listed twice counts once. A failed listing is recorded as a test failure, but the caller
// still gets a map.
std::map<std::u16string, bool> Listing(const std::string& directory) {
    std::vector<ks::platform::DirectoryEntry> entries;
    EXPECT_TRUE(ks::platform::ListDirectory(Wide(directory), entries));
    std::map<std::u16string, bool> byName;
    for (const auto& e : entries) byName[e.name] = e.isDirectory;
    return byName;
}

// Links where the system lets a test make them (not on Windows).
TEST(ListDirectoryTest, EntriesWithLinksFollowed) {
    ScratchDir dir;
    dir.Write("a.ttf", "x");
    dir.Write("Grüße.otf", "x");
    dir.MakeFolder("sub");
    std::map<std::u16string, bool> expected = {
        {u".", true}, {u"..", true}, {u"a.ttf", false}, {u"Grüße.otf", false}, {u"sub", true},
    };
    // A link takes the kind of its target: the one to "sub" counts as a directory, the one to
    // "a.ttf" does not. Nothing creates "gone", so the last link dangles; it must still be listed,
    // as no directory.
    const struct {
        std::string target;
        const char16_t* link;
        bool isDirectory;
    } links[] = {{dir / "sub", u"link-to-dir", true},
                 {dir / "a.ttf", u"link-to-file", false},
                 {dir / "gone", u"dangling", false}};
    // Only links that were really made join the expected entries, so the plain entries are still
    // checked where links cannot be made.
    for (const auto& link : links)
        if (MakeSymlink(link.target, dir / ks::platform::Utf16ToUtf8(link.link)))
            expected[link.link] = link.isDirectory;
    EXPECT_EQ(expected, Listing(dir.Path()));
}

TEST(ListDirectoryTest, CurrentDirectoryNeverChanges) {
    ScratchDir dir;
    dir.Write("f", "x");
    // The current directory is shared by the whole process, so changing it would redirect relative
    // paths used elsewhere in the host.
    auto before = std::filesystem::current_path();
    Listing(dir.Path());
    EXPECT_EQ(before, std::filesystem::current_path());
}

TEST(ListDirectoryTest, UnlistableDirectoriesFail) {
    ScratchDir dir;
    auto file = dir.Write("plain", "x");
    // Starts with an entry so that the emptiness check proves a failed call clears the list.
    std::vector<ks::platform::DirectoryEntry> entries{{u"stale", false}};
    EXPECT_FALSE(ks::platform::ListDirectory(Wide(dir / "missing"), entries));
    EXPECT_TRUE(entries.empty());
    EXPECT_FALSE(ks::platform::ListDirectory(Wide(file), entries));
    EXPECT_FALSE(ks::platform::ListDirectory(u"", entries));
}

// The variables the per-user fonts folder comes from, in order, and the
// folder they give.
struct UserFolderCase {
    // Null stands for an unset variable, "" for one set to nothing; both must count as giving no
    // folder.
    const char* first;
    const char* second;
    std::optional<std::u16string> folder;
};
[[maybe_unused]] const char* const kPosixUserVariables[] = {"XDG_DATA_HOME", "HOME"};
// The first variable wins and gets only "/fonts" appended; HOME is the fallback and gets
// "/.local/share/fonts". With "" and "/home/u" the result is "/home/u/.local/share/fonts".
[[maybe_unused]] const UserFolderCase kPosixUserFolders[] = {
    {"/data", "/home/u", u"/data/fonts"},
    {nullptr, "/home/u", u"/home/u/.local/share/fonts"},
    {"", "/home/u", u"/home/u/.local/share/fonts"},
    {nullptr, nullptr, std::nullopt},
    {"", "", std::nullopt},
};
// Windows has one, LOCALAPPDATA; HOME means nothing there.
[[maybe_unused]] const char* const kWindowsUserVariables[] = {"LOCALAPPDATA", "HOME"};
// The last two rows give HOME a usable value to show that it is not taken as a fallback.
[[maybe_unused]] const UserFolderCase kWindowsUserFolders[] = {
    {"C:\\Users\\u\\AppData\\Local", nullptr, u"C:\\Users\\u\\AppData\\Local\\Microsoft\\Windows\\Fonts"},
    {"", "C:\\Users\\u", std::nullopt},
    {nullptr, "C:\\Users\\u", std::nullopt},
};

TEST(UserFontsFolderTest, TheSystemsVariablesInOrder) {
    const auto& variables = KS_POSIX_OR_WINDOWS(kPosixUserVariables, kWindowsUserVariables);
    for (const UserFolderCase& c : KS_POSIX_OR_WINDOWS(kPosixUserFolders, kWindowsUserFolders)) {
        ScopedEnv first(variables[0], c.first);
        ScopedEnv second(variables[1], c.second);
        std::u16string folder = u"unchanged";
        const bool found = ks::platform::UserFontsFolder(folder);
        EXPECT_EQ(c.folder.has_value(), found) << (c.first ? c.first : "unset");
        if (c.folder) {
            // The folder is compared only on success; what a failed call leaves in it is not
            // checked.
            EXPECT_EQ(*c.folder, folder);
        }
    }
}

TEST(UserFontsFolderTest, FolderIsNotCreated) {
    ScratchDir dir;
    UserFolders user(dir.Path());
    std::u16string folder;
    ASSERT_TRUE(ks::platform::UserFontsFolder(folder));
    // Asking for the path must leave the disk untouched.
    EXPECT_FALSE(std::filesystem::exists(user.Fonts()));
}

TEST(FileAccessTest, ReadableAndOpenedThroughUtf16) {
    ScratchDir dir;
    // The space and the non-ASCII letter make the name depend on a correct conversion from UTF-16.
    auto file = dir.Write("Schrift ä.ttf", "abc");
    EXPECT_TRUE(ks::platform::IsReadable(Wide(file)));
    EXPECT_FALSE(ks::platform::IsReadable(Wide(dir / "missing.otf")));

    FILE* f = ks::platform::OpenFileUtf16(Wide(file).c_str(), u"rb");
    ASSERT_NE(nullptr, f);
    EXPECT_EQ('a', std::fgetc(f));
    std::fclose(f);
    // A null path or mode must give a null file, not a crash.
    EXPECT_EQ(nullptr, ks::platform::OpenFileUtf16(nullptr, u"r"));
    EXPECT_EQ(nullptr, ks::platform::OpenFileUtf16(Wide(file).c_str(), nullptr));
}

}  // namespace
