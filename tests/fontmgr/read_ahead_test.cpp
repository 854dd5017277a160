// SPDX-License-Identifier: MIT
// A cold load whose files are read on a second thread ahead of registration
// is the load of one thread in all but its time: the table, the index it
// writes, its counts and stamps, its trace, and what a read lets go up, at
// the same file's turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "freetype/registration_library.h"
#include "ksfontmgr/failures.h"
#include "platform/system_fonts.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "registry/folder_scan.h"
#include "registry/index_file.h"
#include "support/family_table.h"
#include "support/fixtures.h"
#include "support/font_file_changes.h"
#include "support/manager_scope.h"
#include "support/scoped_env.h"
#include "support/scoped_trace.h"
#include "support/scratch_dir.h"
#include "support/thread_refusal.h"

using namespace ks::fontmgr;
using ks::registry::IndexSettings;
using ks::registry::IndexStats;

namespace {

namespace fs = std::filesystem;

enum class Throw { kNothing, kBadAlloc, kMalloc, kStrongAssert };

// What the reads of one load did, seen by the hook both threads call.
struct Reads {
    std::mutex mutex;
    std::condition_variable workerRead;
    std::thread::id loading;                         // the test's thread
    std::vector<std::pair<std::string, bool>> seen;  // path, read on the second thread
    bool waitForWorker = false;  // the loading thread's first read waits for the other's first
    std::string throwFor;        // the read of this path throws
    Throw kind = Throw::kNothing;
};
Reads g_reads;

void BeforeRead(const KsString& path) {
    const std::string narrow = ks::platform::Utf16ToUtf8(path.Data());
    std::unique_lock<std::mutex> lock(g_reads.mutex);
    const bool second = std::this_thread::get_id() != g_reads.loading;
    g_reads.seen.emplace_back(narrow, second);
    if (second) {
        g_reads.workerRead.notify_all();
    } else if (g_reads.waitForWorker) {
        // So that the second thread's first read, the folder's last file, is its.
        g_reads.workerRead.wait_for(lock, std::chrono::seconds(10), [] {
            for (const auto& read : g_reads.seen)
                if (read.second) return true;
            return false;
        });
        g_reads.waitForWorker = false;
    }
    // Written by the thread that reads, it must come out at the file's turn.
    KS_TRACE_AT(kRegistry, 3, "%s: about to be read", narrow.c_str());
    if (narrow != g_reads.throwFor) return;
    switch (g_reads.kind) {
        case Throw::kNothing:
            break;
        case Throw::kBadAlloc:
            throw std::bad_alloc();
        case Throw::kMalloc:
            throw KsuMallocException{64};
        case Throw::kStrongAssert:
            throw KsStrongAssertFailed();
    }
}

// What a load gave, to be compared between one thread and two.
struct Load {
    FamilyTable table;
    IndexStats stats;
    std::vector<std::pair<std::string, bool>> reads;
    std::string trace;
    std::vector<std::string> stamps;  // the loaded stamps, one line per file
    Throw thrown = Throw::kNothing;
};

std::string StampLine(const std::string& name, const ks::platform::FileStamp& stamp) {
    return name + " " + std::to_string(int(stamp.kind)) + " " + std::to_string(stamp.size) + " " +
           std::to_string(stamp.modifiedNs) + " " + std::to_string(stamp.changedNs);
}

class ReadAheadTest : public ::testing::Test {
protected:
    ReadAheadTest() {
        settings_.enabled = true;
        settings_.folder = cache_.Path();
        settings_.racyWindowNs = 0;  // nothing changes meanwhile
        settings_.beforeRead = BeforeRead;
        const ks::ft::RegistrationLibrary library;
        settings_.freetypeVersion = ks::registry::IndexSettingsFromEnvironment(library.Get()).freetypeVersion;
    }

    // A load from no index, its files read on two threads (a worker for any
    // folder with more than one file to read) or on one.
    Load Cold(const std::vector<std::string>& folders, bool twoThreads, Throw kind = Throw::kNothing,
              const std::string& throwFor = {}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(cache_.Path())) fs::remove(entry);
        return Indexed(folders, twoThreads, kind, throwFor);
    }

    Load Indexed(const std::vector<std::string>& folders, bool twoThreads, Throw kind = Throw::kNothing,
                 const std::string& throwFor = {}) {
        {
            const std::lock_guard<std::mutex> lock(g_reads.mutex);
            g_reads.loading = std::this_thread::get_id();
            g_reads.seen.clear();
            g_reads.waitForWorker = twoThreads && rendezvous_;
            g_reads.throwFor = throwFor;
            g_reads.kind = kind;
        }
        settings_.readAheadFrom = twoThreads ? 2 : SIZE_MAX;
        Load load;
        ManagerScope manager;
        KsSArray<KsString> list;
        for (const std::string& folder : folders) list.Add(KsString(folder.c_str()));
        FontLibSetFontDirectories(list);
        LoadOptions options;
        options.index = &settings_;
        options.stats = &load.stats;
        const ScopedTrace trace("all:3");
        load.trace = StderrOf([&] {
            try {
                LoadFonts(*g_fontMgr, options);
            } catch (const std::bad_alloc&) {
                load.thrown = Throw::kBadAlloc;
            } catch (const KsuMallocException&) {
                load.thrown = Throw::kMalloc;
            } catch (const KsStrongAssertFailed&) {
                load.thrown = Throw::kStrongAssert;
            }
        });
        // Each manager has a user folder of its own, which the trace names in
        // the system's spelling: its unique last part stands for it.
        const std::string user = fs::path(manager.UserData().Path()).filename().string();
        for (size_t at; (at = load.trace.find(user)) != std::string::npos;)
            load.trace.replace(at, user.size(), "USER");
        load.table = CurrentFamilyTable();
        for (const auto& folder : g_fontMgr->Loaded().folders) {
            if (folder.path.find(user) != std::string::npos) continue;
            load.stamps.push_back(StampLine(folder.path, folder.stamp));
            for (const auto& [name, stamp] : folder.files) load.stamps.push_back(StampLine(name, stamp));
        }
        const std::lock_guard<std::mutex> lock(g_reads.mutex);
        load.reads = g_reads.seen;
        return load;
    }

    // Every entry of every index file but the clock readings, which differ.
    std::vector<std::string> IndexEntries() const {
        std::vector<std::string> entries;
        for (const fs::directory_entry& file : fs::directory_iterator(cache_.Path())) {
            ks::registry::IndexView index;
            EXPECT_TRUE(index.Parse(ReadAll(file.path().string()))) << file.path();
            entries.push_back(std::string(index.Directory()));
            for (const ks::registry::IndexView::Entry& entry : index.Files()) {
                entries.push_back(StampLine(std::string(entry.name), entry.stamp) + " " +
                                  StampLine(std::string(entry.pfmName), entry.pfmStamp) + " " +
                                  std::string(entry.faces));
            }
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    static size_t OnTheSecondThread(const Load& load) {
        size_t count = 0;
        for (const auto& read : load.reads) count += read.second;
        return count;
    }

    ScopedEnv noSystemFonts_{ks::platform::kNoSystemFontsVariable, "1"};
    ScratchDir cache_;
    IndexSettings settings_;
    bool rendezvous_ = true;  // whether a second thread is to read
};

std::vector<std::string> FixtureFolders() {
    std::vector<std::string> folders = {KS_TEST_FIXTURES};
    // Real fonts of every kind the machine has: Type 1 with metrics files, CFF, collections.
    for (const std::string& folder : MachineFontFolders()) folders.push_back(folder);
    return folders;
}

TEST_F(ReadAheadTest, TwoThreadsLoadWhatOneLoads) {
    const std::vector<std::string> folders = FixtureFolders();
    const Load one = Cold(folders, false);
    const std::vector<std::string> oneIndex = IndexEntries();
    ASSERT_GT(one.table.records.size(), 10u);
    ASSERT_EQ(0u, OnTheSecondThread(one));

    const Load two = Cold(folders, true);
    EXPECT_GT(OnTheSecondThread(two), 0u);
    EXPECT_TRUE(SameFamilyTables(one.table, two.table));
    EXPECT_EQ(one.stats.filesRead, two.stats.filesRead);
    EXPECT_EQ(one.stats.filesFromIndex, two.stats.filesFromIndex);
    EXPECT_EQ(one.stats.foldersListed, two.stats.foldersListed);
    EXPECT_EQ(one.stats.indexesWritten, two.stats.indexesWritten);
    EXPECT_EQ(one.stamps, two.stamps);
    EXPECT_EQ(one.trace, two.trace);
    EXPECT_EQ(oneIndex, IndexEntries());
    EXPECT_EQ(one.reads.size(), two.reads.size()) << "a file read twice, or one not read";

    // The index two threads wrote answers the next start wholly.
    const Load warm = Indexed(folders, true);
    EXPECT_TRUE(SameFamilyTables(one.table, warm.table));
    EXPECT_EQ(0, warm.stats.filesRead);
    EXPECT_TRUE(warm.reads.empty());
}

// A read that lets exhausted memory or a broken invariant go up stops the
// load at that file's turn, with the table registered before it, whichever
// thread read it: the folder's last file is the second thread's first read,
// a file amid the folder either thread's.
TEST_F(ReadAheadTest, WhatAReadLetsGoUpReachesTheCallerAtItsFilesTurn) {
    const std::vector<std::string> folders = {KS_TEST_FIXTURES};
    const Load plain = Cold(folders, false);
    ASSERT_GT(plain.reads.size(), 4u);
    const std::string last = plain.reads.back().first;
    const std::string amid = plain.reads[plain.reads.size() / 2].first;
    const struct {
        Throw kind;
        const std::string& path;
    } cases[] = {
        {Throw::kBadAlloc, last},
        {Throw::kMalloc, last},
        {Throw::kStrongAssert, last},
        {Throw::kBadAlloc, amid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path + " " + std::to_string(int(c.kind)));
        const Load one = Cold(folders, false, c.kind, c.path);
        const Load two = Cold(folders, true, c.kind, c.path);
        EXPECT_EQ(c.kind, one.thrown);
        EXPECT_EQ(c.kind, two.thrown);
        EXPECT_TRUE(SameFamilyTables(one.table, two.table));
        EXPECT_EQ(one.stats.filesRead, two.stats.filesRead);
        EXPECT_EQ(one.trace, two.trace);
        EXPECT_EQ(0, two.stats.indexesWritten);
        if (&c.path == &last) {
            ASSERT_FALSE(two.reads.empty());
            const auto thrower = std::find_if(two.reads.begin(), two.reads.end(),
                                              [&](const auto& read) { return read.first == last; });
            ASSERT_NE(thrower, two.reads.end());
            EXPECT_TRUE(thrower->second) << "read on the loading thread";
        }
    }
    // Nothing of the failed loads is kept: the next load reads everything.
    const Load after = Indexed(folders, true);
    EXPECT_TRUE(SameFamilyTables(plain.table, after.table));
    EXPECT_EQ(plain.stats.filesRead, after.stats.filesRead);
}

// Where the system starts no thread, the loading thread reads every file.
TEST_F(ReadAheadTest, WithoutASecondThreadTheLoadingThreadReadsEveryFile) {
    const std::vector<std::string> folders = {KS_TEST_FIXTURES};
    const Load one = Cold(folders, false);
    rendezvous_ = false;
    const NoNewThreads refusal;
    if (!refusal.Refusing()) GTEST_SKIP() << "threads cannot be refused here";
    const Load two = Cold(folders, true);
    EXPECT_TRUE(SameFamilyTables(one.table, two.table));
    EXPECT_EQ(one.stats.filesRead, two.stats.filesRead);
    EXPECT_EQ(one.trace, two.trace);
    EXPECT_EQ(one.reads, two.reads);
}

// One font asked for: only the files the load of one thread reads are read.
TEST_F(ReadAheadTest, OneFontReadsNothingAhead) {
    const ScopedEnv oneFont("KS_FONTMGR_ONEFONT", "");
    rendezvous_ = false;
    const std::vector<std::string> folders = {KS_TEST_FIXTURES};
    const Load one = Cold(folders, false);
    const Load two = Cold(folders, true);
    ASSERT_FALSE(one.table.records.empty());
    EXPECT_TRUE(SameFamilyTables(one.table, two.table));
    EXPECT_EQ(one.stats.filesRead, two.stats.filesRead);
    EXPECT_EQ(one.reads, two.reads);
    EXPECT_EQ(0u, OnTheSecondThread(two));
}

}  // namespace
