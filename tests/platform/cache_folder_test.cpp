// SPDX-License-Identifier: MIT
// The cache folder's files: only files that no one but the user (or root)
// can have written are read, writes are private, never cost the host more
// than a failed write, and clear up what killed writers left.
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/cache_folder.h"
#include "platform/temporary_name.h"
#include "support/child_process.h"
#include "support/fifos_and_links.h"
#include "support/file_access.h"
#include "support/file_size_limit.h"
#include "support/platform_skip.h"
#include "support/scratch_dir.h"

using namespace ks::platform;

namespace {

namespace fs = std::filesystem;

const std::string kContents = "index contents";

// A process id that no process has: that of a child that has ended.
int64_t GoneId() {
    ChildProcess child(kChildExits);
    child.Wait();
    return child.Id();
}

// In another process as another user: 0 when the file reads as trusted.
int ReadsAsNobody(const std::vector<std::string>& arguments) {
    std::string contents;
    return BecomeNobody() &&
                   ReadPrivateFile(arguments[0], "a.fontindex", 1024, contents) == PrivateRead::kRead
               ? 0
               : 1;
}
KS_CHILD_MAIN("reads-as-nobody", ReadsAsNobody);

// Under a file-size limit of 4 KiB: 0 when a 64 KiB write is not begun and
// leaves nothing behind, while a small one is written.
int WritesUnderALimit(const std::vector<std::string>& arguments) {
    const std::string& folder = arguments[0];
    if (!LowerFileSizeLimit(4096)) return 2;
    if (WritePrivateFile(folder, "a.fontindex", std::string(64 * 1024, 'x')) != PrivateWrite::kNoRoom)
        return 3;
    if (fs::exists(folder) && !fs::is_empty(folder)) return 4;
    if (WritePrivateFile(folder, "a.fontindex", kContents) != PrivateWrite::kWritten) return 5;
    return 0;
}
KS_CHILD_MAIN("writes-under-a-limit", WritesUnderALimit);

class CacheFolderTest : public ::testing::Test {
protected:
    std::string Folder() const { return scratch_ / "cache"; }
    std::string File() const { return Folder() + "/a.fontindex"; }
    PrivateRead Read() const {
        std::string contents;
        const PrivateRead read = ReadPrivateFile(Folder(), "a.fontindex", 1024, contents);
        EXPECT_EQ(read == PrivateRead::kRead ? kContents : "", contents);
        return read;
    }

    ScratchDir scratch_;
};

TEST_F(CacheFolderTest, WritesArePrivateAndReadBack) {
    PrivateWrite written;
    {
        const AllModesAllowed mask;  // the modes are the library's own, not the umask's
        written = WritePrivateFile(Folder() + "/deeper", "a.fontindex", kContents);
    }
    ASSERT_EQ(PrivateWrite::kWritten, written);
    for (const std::string& path : {Folder(), Folder() + "/deeper", Folder() + "/deeper/a.fontindex"})
        EXPECT_TRUE(IsPrivate(path)) << path;
    std::string contents;
    EXPECT_EQ(PrivateRead::kRead, ReadPrivateFile(Folder() + "/deeper", "a.fontindex", 1024, contents));
    EXPECT_EQ(kContents, contents);
    EXPECT_EQ(PrivateRead::kUnreadable, ReadPrivateFile(Folder() + "/deeper", "a.fontindex", 4, contents));
    EXPECT_EQ(PrivateRead::kMissing, ReadPrivateFile(Folder() + "/deeper", "b.fontindex", 1024, contents));
    EXPECT_EQ(PrivateRead::kMissing, ReadPrivateFile(Folder() + "/none", "a.fontindex", 1024, contents));
    EXPECT_EQ(1, std::distance(fs::directory_iterator(Folder() + "/deeper"), fs::directory_iterator()))
        << "no temporary file is left";
}

// Anyone who can write the folder or the file can put any index there: it
// is not read, and nothing is written into a folder that is not private.
TEST_F(CacheFolderTest, WhatOthersCouldHaveWrittenIsNotRead) {
    ScratchDir elsewhere;
    struct Case {
        const char* what;
        std::function<bool()> spoil;  // false when this system cannot make it
        bool folderSpoiled;
    };
    const Case cases[] = {
        {"a folder writable by others", [&] { return LetOthersWrite(Folder()); }, true},
        {"a folder writable by its group", [&] { return LetGroupWrite(Folder()); }, true},
        {"a folder of another user", [&] { return GiveToAnotherUser(Folder()); }, true},
        {"a file writable by others", [&] { return LetOthersWrite(File()); }, false},
        {"a file writable by its group", [&] { return LetGroupWrite(File()); }, false},
        {"a file of another user", [&] { return GiveToAnotherUser(File()); }, false},
        {"a link to a file of the user",
         [&] {
             fs::rename(File(), elsewhere / "real");
             return MakeSymlink(elsewhere / "real", File());
         },
         false},
        {"a folder that links to a folder of another user",
         [&] {
             fs::rename(Folder(), elsewhere / "theirs");
             return GiveToAnotherUser(elsewhere / "theirs") && MakeSymlink(elsewhere / "theirs", Folder());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(Folder());
        fs::remove_all(elsewhere / "theirs");
        fs::remove_all(elsewhere / "real");
        ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "a.fontindex", kContents));
        ASSERT_EQ(PrivateRead::kRead, Read());
        if (!c.spoil()) {
            std::printf("skipped \"%s\": %s\n", c.what, kCannotMakeAccess);
            continue;
        }
        EXPECT_EQ(PrivateRead::kNotPrivate, Read());
        if (c.folderSpoiled) {
            EXPECT_EQ(PrivateWrite::kNotPrivate, WritePrivateFile(Folder(), "a.fontindex", "other"));
            EXPECT_EQ(PrivateRead::kNotPrivate, Read()) << "the file there is unchanged";
        } else {
            // The folder is the user's: the write replaces the entry itself.
            EXPECT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "a.fontindex", kContents));
            EXPECT_EQ(PrivateRead::kRead, Read());
        }
    }
    // Root's own folders are trusted by everyone: they are the system's.
    if (RunsAsRoot()) {
        fs::remove_all(Folder());
        ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "a.fontindex", kContents));
        for (const std::string& path : {scratch_.Path(), Folder()})
            fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::others_read);
        EXPECT_EQ(0, ChildProcess("reads-as-nobody", {Folder()}).Wait());
    }
}

// A write that would pass the file-size limit is not begun (what a write
// that reaches it anyway does is WriteWhole's, file_write_test).
TEST_F(CacheFolderTest, AFileSizeLimitFailsTheWriteAndLeavesTheHostAlive) {
    KS_SKIP_ON_WINDOWS("Windows has no file-size limit of a process");
    EXPECT_EQ(0, ChildProcess("writes-under-a-limit", {Folder()}).Wait());
}

// Stale temporaries of index files are removed at the next write; a live
// writer's, another kind of file's and another user's are kept.
TEST_F(CacheFolderTest, StaleTemporariesAreRemovedLiveOnesKept) {
    ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "a.fontindex", kContents));
    const int64_t now = int64_t(time(nullptr));
    const int64_t gone = GoneId();
    const int64_t self = CurrentProcessId();
    ChildProcess other(kChildSleeps);
    ASSERT_TRUE(other.Started());
    struct Case {
        std::string name;
        bool stale;
    };
    const Case cases[] = {
        {TemporaryName("b.fontindex", gone, now, 0), true},
        {TemporaryName("a.fontindex", self, now - kStaleTemporarySeconds - 60, 3), true},
        {".c.fontindex." + std::to_string(gone) + ".0.123456.tmp", true},  // an older naming
        {TemporaryName("a.fontindex", self, now, 4), false},
        {TemporaryName("a.fontindex", other.Id(), now - 5, 0), false},
        {TemporaryName("a.other", gone, now, 0), false},
        {".fontindex." + std::to_string(gone) + ".1.2.tmp", false},
        {"b.fontindex." + std::to_string(gone) + ".1.2.tmp", false},
        {".b.fontindex.x.1.2.tmp", false},
        {".b.fontindex.1.2.tmp", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.stale, IsStaleTemporary(c.name, ".fontindex", now));
        std::ofstream(Folder() + "/" + c.name) << "part";
    }
    std::string theirs = Folder() + "/" + TemporaryName("d.fontindex", gone, now, 0);
    std::ofstream(theirs) << "part";
    if (!GiveToAnotherUser(theirs)) {
        std::printf("skipped \"another user's temporary\": %s\n", kCannotMakeAccess);
        fs::remove(theirs);
        theirs.clear();
    }
    ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "e.fontindex", kContents));
    for (const Case& c : cases) EXPECT_EQ(!c.stale, fs::exists(Folder() + "/" + c.name)) << c.name;
    if (!theirs.empty()) {
        EXPECT_TRUE(fs::exists(theirs)) << "another user's file is theirs to remove";
    }
    EXPECT_TRUE(fs::exists(File()));
}

}  // namespace
