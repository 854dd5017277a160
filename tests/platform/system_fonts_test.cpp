// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/system_fonts.h"
#include "platform/text_codec.h"
#include "support/fifos_and_links.h"
#include "support/platform_skip.h"
#include "support/private_fontconfig.h"
#include "support/scoped_env.h"
#include "support/scoped_trace.h"
#include "support/scratch_dir.h"
#include "support/user_folders.h"

namespace {

namespace fs = std::filesystem;

std::u16string Wide(const std::string& narrow) {
    std::u16string out;
    ks::platform::Utf8ToUtf16(narrow.data(), narrow.size(), true, out);
    return out;
}

std::vector<std::u16string> WideList(const std::vector<std::string>& narrow) {
    std::vector<std::u16string> out;
    for (const std::string& item : narrow) out.push_back(Wide(item));
    return out;
}

fs::path PathOfUtf8(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

// The folders in one spelling (separators, no "." parts), as the system
// and the test spell them differently.
std::vector<std::string> Normal(const std::vector<std::u16string>& folders) {
    std::vector<std::string> out;
    for (const std::u16string& folder : folders) {
        const std::u8string utf8 = fs::path(folder).lexically_normal().generic_u8string();
        out.emplace_back(utf8.begin(), utf8.end());
    }
    return out;
}

// root/            b/ (b/x/), a/ (a/deep/), loop -> root, again -> a, f.ttf
// (the links where the system lets a test make them: not on Windows)
class FolderTree {
public:
    FolderTree() {
        dir.MakeFolder("root");
        for (const char* folder : {"root/b", "root/b/x", "root/a", "root/a/deep", "root/a/deep/er"})
            dir.MakeFolder(folder);
        dir.Write("root/f.ttf", "not a folder");
        links = MakeSymlink(dir / "root", dir / "root/a/deep/loop") &&
                MakeSymlink(dir / "root/a", dir / "root/again") &&
                MakeSymlink(dir / "gone", dir / "root/dangling");
    }
    std::string operator/(const std::string& name) const { return dir / name; }
    ScratchDir dir;
    bool links = false;
};

TEST(FolderTreeWalkerTest, EachRealFolderOnceParentsFirstSortedLoopsEnd) {
    FolderTree tree;
    ks::platform::FolderTreeWalker walker;
    std::vector<std::u16string> folders;
    // A trailing slash names the same folder.
    EXPECT_TRUE(walker.Walk(Wide(tree / "root/"), folders));
    EXPECT_EQ(Normal(WideList({tree / "root", tree / "root/a", tree / "root/a/deep", tree / "root/a/deep/er",
                               tree / "root/b", tree / "root/b/x"})),
              Normal(folders));

    // A second root inside the first adds nothing; a missing one neither.
    EXPECT_FALSE(walker.Walk(Wide(tree / "root/b"), folders));
    EXPECT_FALSE(walker.Walk(Wide(tree / "missing"), folders));
    EXPECT_FALSE(walker.Walk(Wide(tree / "root/f.ttf"), folders));
    EXPECT_EQ(6u, folders.size());
    EXPECT_TRUE(walker.Seen(Wide(tree / "root/b/x")));
    EXPECT_EQ(tree.links, walker.Seen(Wide(tree / "root/again")));
    EXPECT_FALSE(walker.Seen(Wide(tree / "elsewhere")));
}

TEST(FolderTreeWalkerTest, ListedFolderIsSkippedButItsSubfoldersAreNot) {
    FolderTree tree;
    ks::platform::FolderTreeWalker walker;
    walker.MarkListed(Wide(tree / "root/a/"));
    std::vector<std::u16string> folders;
    walker.Walk(Wide(tree / "root"), folders);
    EXPECT_EQ(Normal(WideList({tree / "root", tree / "root/a/deep", tree / "root/a/deep/er", tree / "root/b",
                               tree / "root/b/x"})),
              Normal(folders));
}

TEST(FolderTreeWalkerTest, StopsAtTheFolderLimit) {
    // A root such as "/" must not walk the whole disk.
    FolderTree tree;
    ks::platform::FolderTreeWalker walker(3);
    std::vector<std::u16string> folders;
    walker.Walk(Wide(tree / "root"), folders);
    walker.Walk(Wide(tree / "root/b"), folders);
    EXPECT_EQ(Normal(WideList({tree / "root", tree / "root/a", tree / "root/a/deep"})), Normal(folders));
}

TEST(FontconfigFontRootsTest, PrivateConfigurationRootsInOrder) {
    KS_SKIP_ON_WINDOWS("no fontconfig: the one fonts folder is CSIDL_FONTS (windows_folders_test)");
    ScratchDir dir;
    {
        PrivateFontconfig config(dir, {dir / "second", dir / "first", dir / "missing"});
        EXPECT_EQ(WideList({dir / "second", dir / "first", dir / "missing"}),
                  ks::platform::FontconfigFontRoots());
    }
    PrivateFontconfig empty(dir, {});
    EXPECT_TRUE(ks::platform::FontconfigFontRoots().empty());
    EXPECT_FALSE(fs::exists(dir / "cache"));  // no font cache was built or written
}

// The system's folders, then the per-user folder; a host folder among
// them is not listed twice. The system's folders are the trees a private
// fontconfig configuration names, walked, on POSIX; on Windows the one
// fonts folder (CSIDL_FONTS), and no folder is descended into there.
TEST(SystemFontFoldersTest, TheSystemsFoldersThenTheUserFolder) {
    FolderTree tree;
    ScratchDir data;
    const UserFolders user(data.Path());
    fs::create_directories(PathOfUtf8(user.Fonts() + "/mine"));
    ScopedEnv on(ks::platform::kNoSystemFontsVariable, "0");
    PrivateFontconfig config(tree.dir, {tree / "root/b", tree / "root/a"});
    const std::string fonts = SystemFontsFolder();
    const std::string mine = user.Fonts() + "/mine";
    struct Expected {
        std::vector<std::string> all;
        std::vector<std::string> hosts;
        std::vector<std::string> withHosts;
    };
    // The loop leads to root/, which no root named: it is listed there once.
    const Expected posix = {{tree / "root/b", tree / "root/b/x", tree / "root/a", tree / "root/a/deep",
                             tree / "root/a/deep/er", tree / "root/a/deep/loop", user.Fonts(), mine},
                            {tree / "root/b", user.Fonts()},
                            {tree / "root/b/x", tree / "root/a", tree / "root/a/deep",
                             tree / "root/a/deep/er", tree / "root/a/deep/loop", mine}};
    const Expected windows = {{fonts, user.Fonts()}, {user.Fonts()}, {fonts}};
    const Expected& expected = KS_POSIX_OR_WINDOWS(posix, windows);
    EXPECT_EQ(Normal(WideList(expected.all)), Normal(ks::platform::SystemFontFolders({})));
    EXPECT_EQ(Normal(WideList(expected.withHosts)),
              Normal(ks::platform::SystemFontFolders(WideList(expected.hosts))));
}

TEST(SystemFontFoldersTest, UserFolderNamedByTheConfigurationComesInItsPlace) {
    KS_SKIP_ON_WINDOWS("no configuration can name the per-user folder: it always comes last");
    FolderTree tree;
    ScratchDir data;
    data.MakeFolder("fonts");
    ScopedEnv user("XDG_DATA_HOME", data.Path().c_str());
    PrivateFontconfig config(tree.dir, {data / "fonts", tree / "root/b"});
    EXPECT_EQ(WideList({data / "fonts", tree / "root/b", tree / "root/b/x"}),
              ks::platform::SystemFontFolders({}));
}

TEST(SystemFontFoldersTest, SwitchLeavesOnlyTheUserFolder) {
    FolderTree tree;
    ScratchDir data;
    const UserFolders user(data.Path());
    PrivateFontconfig config(tree.dir, {tree / "root"});
    for (const char* value : {"1", "yes"}) {
        ScopedEnv off(ks::platform::kNoSystemFontsVariable, value);
        EXPECT_EQ(Normal(WideList({user.Fonts()})), Normal(ks::platform::SystemFontFolders({}))) << value;
    }
    ScopedEnv off(ks::platform::kNoSystemFontsVariable, "1");
    ScopedEnv noHome("HOME", nullptr);
    ScopedEnv noData("XDG_DATA_HOME", nullptr);
    ScopedEnv noLocal("LOCALAPPDATA", nullptr);
    EXPECT_TRUE(ks::platform::SystemFontFolders({}).empty());
}

// The kept list gives what a walk gives, and is walked again when a folder
// below a root, the configuration or the environment changed, or the list
// file is not a whole one.
TEST(SystemFontFoldersTest, AKeptListServesUntilSomethingItDependsOnChanged) {
    KS_SKIP_ON_WINDOWS("no list is kept: finding CSIDL_FONTS costs nothing worth keeping");
    FolderTree tree;
    ScratchDir data, cache;
    ScopedEnv user("XDG_DATA_HOME", data.Path().c_str());
    ScopedEnv on(ks::platform::kNoSystemFontsVariable, "0");
    std::optional<PrivateFontconfig> config(std::in_place, tree.dir,
                                            std::vector<std::string>{tree / "root/b"});
    const ks::platform::FolderListCache kept{cache.Path(), 0};
    const std::string listFile = cache / ks::platform::kFolderListName;
    // File times are coarse: a change within the tick of the walk would not show.
    const auto later = [] { std::this_thread::sleep_for(std::chrono::milliseconds(30)); };
    const auto same = [&](const char* what) {
        SCOPED_TRACE(what);
        const std::vector<std::u16string> walked = ks::platform::SystemFontFolders({});
        EXPECT_EQ(walked, ks::platform::SystemFontFolders({}, kept));
        EXPECT_TRUE(fs::exists(listFile));
        std::vector<std::u16string> listed;
        const std::string trace = StderrOf([&] {
            const ScopedTrace sysfonts("sysfonts:2");
            listed = ks::platform::SystemFontFolders({}, kept);
        });
        EXPECT_EQ(walked, listed);
        EXPECT_EQ(std::string::npos, trace.find("not used")) << "the list serves: " << trace;
        EXPECT_EQ(std::string::npos, trace.find("walked")) << trace;
        EXPECT_EQ(ks::platform::SystemFontFolders(WideList({tree / "root/b"})),
                  ks::platform::SystemFontFolders(WideList({tree / "root/b"}), kept));
    };
    same("first walk");
    later();
    tree.dir.MakeFolder("root/b/new");
    same("a folder added below a root");
    later();
    config.emplace(tree.dir, std::vector<std::string>{tree / "root/a"});
    same("another root configured");
    later();
    data.MakeFolder("fonts");
    same("the user's fonts folder made");
    {
        ScopedEnv other("XDG_DATA_HOME", tree.dir.Path().c_str());
        same("another user data folder");
    }
    for (const std::string& garbled : {std::string("ksfontmgr system font folders 1\nf 2 1 2\n"),
                                       std::string(), std::string("ksfontmgr system font folders 1\nend")}) {
        std::ofstream(listFile, std::ios::trunc) << garbled;
        same("a list that is not whole");
    }
}

}  // namespace
