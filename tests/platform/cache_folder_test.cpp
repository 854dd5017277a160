// SPDX-License-Identifier: MIT
// The cache folder's files: only files that no one but the user (or root)
// can have written are read, writes are private, never cost the host more
// than a failed write, and clear up what killed writers left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/cache_folder.h"
#include "platform/file_write.h"
#include "platform/temporary_name.h"
#include "support/scratch_dir.h"

using namespace ks::platform;

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
const std::string kContents = "index contents";

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Runs `body` in a child process; its exit status, or 128 + the signal that
// ended it.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A process id that no process has: that of a child that has been reaped.
pid_t GonePid() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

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
    const mode_t mask = umask(0);  // the modes are the library's own, not the umask's
    const PrivateWrite written = WritePrivateFile(Folder() + "/deeper", "a.fontindex", kContents);
    umask(mask);
    ASSERT_EQ(PrivateWrite::kWritten, written);
    EXPECT_EQ(0700u, ModeOf(Folder()));
    EXPECT_EQ(0700u, ModeOf(Folder() + "/deeper"));
    EXPECT_EQ(0600u, ModeOf(Folder() + "/deeper/a.fontindex"));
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
    const bool root = geteuid() == 0;
    ScratchDir elsewhere;
    struct Case {
        const char* what;
        bool needsRoot;
        std::function<void()> spoil;
        bool folderSpoiled;
    };
    const Case cases[] = {
        {"a folder writable by others", false, [&] { chmod(Folder().c_str(), 0777); }, true},
        {"a folder writable by its group", false, [&] { chmod(Folder().c_str(), 0770); }, true},
        {"a folder of another user", true, [&] { EXPECT_EQ(0, chown(Folder().c_str(), kNobody, kNobody)); },
         true},
        {"a file writable by others", false, [&] { chmod(File().c_str(), 0646); }, false},
        {"a file writable by its group", false, [&] { chmod(File().c_str(), 0660); }, false},
        {"a file of another user", true, [&] { EXPECT_EQ(0, chown(File().c_str(), kNobody, kNobody)); },
         false},
        {"a link to a file of the user", false,
         [&] {
             fs::rename(File(), elsewhere / "real");
             fs::create_symlink(elsewhere / "real", File());
         },
         false},
        {"a folder that links to a folder of another user", true,
         [&] {
             fs::rename(Folder(), elsewhere / "theirs");
             EXPECT_EQ(0, chown((elsewhere / "theirs").c_str(), kNobody, kNobody));
             fs::create_symlink(elsewhere / "theirs", Folder());
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.needsRoot && !root) {
            std::printf("skipped \"%s\": only root can give a file to another user\n", c.what);
            continue;
        }
        fs::remove_all(Folder());
        fs::remove_all(elsewhere / "theirs");
        fs::remove_all(elsewhere / "real");
        ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "a.fontindex", kContents));
        ASSERT_EQ(PrivateRead::kRead, Read());
        c.spoil();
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
    if (root) {
        fs::remove_all(Folder());
        ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "a.fontindex", kContents));
        for (const std::string& path : {scratch_.Path(), Folder()}) chmod(path.c_str(), 0755);
        chmod(File().c_str(), 0644);
        EXPECT_EQ(0, InChild([&] {
                      return setgid(kNobody) == 0 && setuid(kNobody) == 0 && Read() == PrivateRead::kRead ? 0
                                                                                                          : 1;
                  }));
    }
}

// A write that would pass the file-size limit is not begun, and one that
// reaches it anyway fails without the signal that ends a process.
TEST_F(CacheFolderTest, AFileSizeLimitFailsTheWriteAndLeavesTheHostAlive) {
    const std::string big(64 * 1024, 'x');
    const rlim_t limit = 4096;
    EXPECT_EQ(0, InChild([&] {
                  const struct rlimit low = {limit, limit};
                  if (setrlimit(RLIMIT_FSIZE, &low) != 0) return 2;
                  if (WritePrivateFile(Folder(), "a.fontindex", big) != PrivateWrite::kNoRoom) return 3;
                  if (fs::exists(Folder()) && !fs::is_empty(Folder())) return 4;
                  if (WritePrivateFile(Folder(), "a.fontindex", kContents) != PrivateWrite::kWritten)
                      return 5;
                  return 0;
              }));

    // Past the check (another thread lowering the limit, a file system that
    // counts differently), with the default disposition and with a handler.
    static volatile sig_atomic_t handled = 0;
    for (const bool withHandler : {false, true}) {
        SCOPED_TRACE(withHandler ? "host handler" : "default disposition");
        EXPECT_EQ(0, InChild([&] {
                      if (withHandler) signal(SIGXFSZ, [](int) { handled = handled + 1; });
                      const struct rlimit low = {limit, limit};
                      if (setrlimit(RLIMIT_FSIZE, &low) != 0) return 2;
                      const int fd = open((scratch_ / "big").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                      if (WriteWhole(fd, big.data(), big.size())) return 3;
                      close(fd);
                      sigset_t pending, mask;
                      sigpending(&pending);
                      sigprocmask(SIG_SETMASK, nullptr, &mask);
                      if (sigismember(&pending, SIGXFSZ) || sigismember(&mask, SIGXFSZ)) return 4;
                      if (handled != 0) return 5;
                      if (!withHandler) return 0;
                      raise(SIGXFSZ);  // the host's own handling is as it was
                      return handled == 1 ? 0 : 6;
                  }));
    }
}

// Stale temporaries of index files are removed at the next write; a live
// writer's, another kind of file's and another user's are kept.
TEST_F(CacheFolderTest, StaleTemporariesAreRemovedLiveOnesKept) {
    ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "a.fontindex", kContents));
    const int64_t now = int64_t(time(nullptr));
    const pid_t gone = GonePid();
    struct Case {
        std::string name;
        bool stale;
    };
    const Case cases[] = {
        {TemporaryName("b.fontindex", gone, now, 0), true},
        {TemporaryName("a.fontindex", getpid(), now - kStaleTemporarySeconds - 60, 3), true},
        {".c.fontindex." + std::to_string(gone) + ".0.123456.tmp", true},  // an older naming
        {TemporaryName("a.fontindex", getpid(), now, 4), false},
        {TemporaryName("a.fontindex", getppid(), now - 5, 0), false},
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
    std::string theirs;
    if (geteuid() == 0) {
        theirs = Folder() + "/" + TemporaryName("d.fontindex", gone, now, 0);
        std::ofstream(theirs) << "part";
        EXPECT_EQ(0, chown(theirs.c_str(), kNobody, kNobody));
    }
    ASSERT_EQ(PrivateWrite::kWritten, WritePrivateFile(Folder(), "e.fontindex", kContents));
    for (const Case& c : cases) EXPECT_EQ(!c.stale, fs::exists(Folder() + "/" + c.name)) << c.name;
    if (!theirs.empty()) {
        EXPECT_TRUE(fs::exists(theirs)) << "another user's file is theirs to remove";
    }
    EXPECT_TRUE(fs::exists(File()));
}

}  // namespace
