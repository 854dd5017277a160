// SPDX-License-Identifier: MIT
// FolderStamper: the names of several folders stamped ahead on a second
// thread give each name its own stamp, the one OpenedFolder gives, however
// the thread and the awaiting thread share them; a folder gone before its
// stamps were taken gives missing stamps.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/folder_stamps.h"
#include "support/scratch_dir.h"
#include "support/thread_refusal.h"

using namespace ks::platform;

namespace {

// Folders of files whose sizes differ, so that a stamp given to the wrong
// name shows; each has a name that is not there and a subfolder.
class FolderStamperTest : public ::testing::Test {
protected:
    struct Folder {
        std::string path;
        std::vector<std::string> texts;
        std::vector<std::string_view> names;
        std::vector<FileStamp> stamps;
    };

    FolderStamperTest() {
        int size = 1;
        for (int f = 0; f < 3; ++f) {
            Folder& folder = folders_.emplace_back();
            folder.path = scratch_ / ("f" + std::to_string(f));
            scratch_.MakeFolder("f" + std::to_string(f));
            for (int i = 0; i < 3 + 4 * f; ++i) {
                folder.texts.push_back("n" + std::to_string(i));
                if (i != 1)
                    scratch_.Write("f" + std::to_string(f) + "/" + folder.texts.back(),
                                   std::string(size_t(size++), 'x'));
            }
            folder.texts.push_back("sub");
            scratch_.MakeFolder("f" + std::to_string(f) + "/sub");
        }
        for (Folder& folder : folders_) {
            folder.names.assign(folder.texts.begin(), folder.texts.end());
            folder.stamps.assign(folder.names.size(), FileStamp());
        }
    }

    size_t Names() const {
        size_t names = 0;
        for (const Folder& folder : folders_) names += folder.names.size();
        return names;
    }

    // Each name's stamp as OpenedFolder gives it one by one.
    void ExpectOwnStamps(const Folder& folder) const {
        const OpenedFolder open(folder.path);
        for (size_t i = 0; i < folder.names.size(); ++i)
            EXPECT_EQ(open.StampOf(folder.texts[i]), folder.stamps[i])
                << folder.path << "/" << folder.texts[i];
        EXPECT_EQ(FileKind::kMissing, folder.stamps[1].kind) << "the name that is not there";
        EXPECT_EQ(FileKind::kDirectory, folder.stamps.back().kind);
        EXPECT_EQ(FileKind::kRegular, folder.stamps[0].kind);
    }

    ScratchDir scratch_;
    std::vector<Folder> folders_;
};

TEST_F(FolderStamperTest, EachNameItsOwnStampAheadOrNotInAnyOrderOfAwaiting) {
    const size_t all = Names();
    for (bool lastFirst : {false, true}) {
        for (size_t aheadFrom : {size_t(1), size_t(5), all, all + 1, kStampHere}) {
            SCOPED_TRACE(testing::Message()
                         << "ahead from " << aheadFrom << (lastFirst ? ", last first" : ""));
            for (Folder& folder : folders_) folder.stamps.assign(folder.names.size(), FileStamp());
            FolderStamper stamper(folders_.size(), aheadFrom);
            std::vector<size_t> queued;
            for (Folder& folder : folders_)
                queued.push_back(stamper.Queue(folder.path, folder.names.data(), folder.stamps.data(),
                                               folder.names.size()));
            EXPECT_EQ(aheadFrom <= all, stamper.Ahead());
            for (size_t f = 0; f < folders_.size(); ++f) {
                const size_t folder = lastFirst ? folders_.size() - 1 - f : f;
                const size_t count = folders_[folder].names.size();
                for (size_t i = 0; i < count; ++i)
                    stamper.Await(queued[folder], lastFirst ? count - 1 - i : i);
            }
            for (const Folder& folder : folders_) ExpectOwnStamps(folder);
        }
    }
}

// More folders than the stamper has room for, and folders without names:
// stamped when queued, nothing to await.
TEST_F(FolderStamperTest, FoldersBeyondItsRoomAreStampedWhenQueued) {
    FolderStamper stamper(1, 1);
    EXPECT_EQ(FolderStamper::kNoFolder, stamper.Queue(folders_[0].path, nullptr, nullptr, 0));
    const size_t first = stamper.Queue(folders_[0].path, folders_[0].names.data(), folders_[0].stamps.data(),
                                       folders_[0].names.size());
    ASSERT_NE(FolderStamper::kNoFolder, first);
    EXPECT_EQ(FolderStamper::kNoFolder, stamper.Queue(folders_[1].path, folders_[1].names.data(),
                                                      folders_[1].stamps.data(), folders_[1].names.size()));
    ExpectOwnStamps(folders_[1]);
    for (size_t i = 0; i < folders_[0].names.size(); ++i) stamper.Await(first, i);
    ExpectOwnStamps(folders_[0]);
}

// A folder removed after the load found its names: every stamp of it is
// missing, whether the second thread or the awaiting one takes them, and the
// folders around it keep theirs.
TEST_F(FolderStamperTest, AFolderGoneBeforeItsStampsGivesMissingStamps) {
    for (size_t aheadFrom : {size_t(1), kStampHere}) {
        SCOPED_TRACE(testing::Message() << "ahead from " << aheadFrom);
        const ScratchDir scratch;
        Folder gone = folders_[2];
        gone.path = scratch / "gone";
        std::filesystem::copy(folders_[2].path, gone.path, std::filesystem::copy_options::recursive);
        gone.names.assign(gone.texts.begin(), gone.texts.end());
        FolderStamper stamper(3, aheadFrom);
        Folder& before = folders_[0];
        Folder& after = folders_[1];
        const size_t first =
            stamper.Queue(before.path, before.names.data(), before.stamps.data(), before.names.size());
        // Without the second thread nothing is stamped before it is awaited;
        // with it, the folder goes before the thread can reach it.
        if (aheadFrom != kStampHere) std::filesystem::remove_all(gone.path);
        const size_t middle =
            stamper.Queue(gone.path, gone.names.data(), gone.stamps.data(), gone.names.size());
        const size_t last =
            stamper.Queue(after.path, after.names.data(), after.stamps.data(), after.names.size());
        if (aheadFrom == kStampHere) std::filesystem::remove_all(gone.path);
        for (size_t i = 0; i < before.names.size(); ++i) stamper.Await(first, i);
        for (size_t i = 0; i < gone.names.size(); ++i) stamper.Await(middle, i);
        for (size_t i = 0; i < after.names.size(); ++i) stamper.Await(last, i);
        ExpectOwnStamps(before);
        ExpectOwnStamps(after);
        for (size_t i = 0; i < gone.names.size(); ++i)
            EXPECT_EQ(FileKind::kMissing, gone.stamps[i].kind) << gone.texts[i];
    }
}

// When the system starts no thread, the awaiting thread takes every stamp.
TEST_F(FolderStamperTest, WithoutASecondThreadTheAwaitingThreadStampsAll) {
    const NoNewThreads refused;
    if (!refused.Refusing()) GTEST_SKIP() << "this system offers no way to refuse threads";
    FolderStamper stamper(folders_.size(), 1);
    std::vector<size_t> queued;
    for (Folder& folder : folders_)
        queued.push_back(
            stamper.Queue(folder.path, folder.names.data(), folder.stamps.data(), folder.names.size()));
    EXPECT_FALSE(stamper.Ahead());
    for (size_t f = 0; f < folders_.size(); ++f) {
        for (size_t i = 0; i < folders_[f].names.size(); ++i) stamper.Await(queued[f], i);
        ExpectOwnStamps(folders_[f]);
    }
}

// A stamper that goes before its stamps were awaited stops its thread.
TEST_F(FolderStamperTest, GoesWithStampsNotAwaited) {
    for (int round = 0; round < 20; ++round) {
        FolderStamper stamper(folders_.size(), 1);
        for (Folder& folder : folders_)
            stamper.Queue(folder.path, folder.names.data(), folder.stamps.data(), folder.names.size());
        EXPECT_TRUE(stamper.Ahead());
    }
}

}  // namespace
