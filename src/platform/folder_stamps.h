// SPDX-License-Identifier: MIT
// The stamps of the entries of many folders, asked of the system on a second
// thread ahead of the thread that uses them, so that the stat of a warm load
// overlaps the registration of the files stamped before.
#ifndef KSFONTMGR_PLATFORM_FOLDER_STAMPS_H
#define KSFONTMGR_PLATFORM_FOLDER_STAMPS_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/file_stamp.h"

namespace ks::platform {

// A load with fewer names to stamp than this stamps them on its own thread:
// below it, starting the thread costs what it saves (bench/font_index_bench,
// BM_LoadWarm against BM_LoadWarmOneThread).
inline constexpr size_t kStampAheadFrom = 200;
// Never a second thread.
inline constexpr size_t kStampHere = std::numeric_limits<size_t>::max();

// Stamps queued names. The second thread starts once the names queued reach
// `aheadFrom` and takes them from the front one by one. The thread that
// awaits a stamp no one took yet takes it itself; one that awaits a stamp
// being taken takes names from the back of a closed queue meanwhile, so
// that neither waits while there is work. Without a second thread (below the
// threshold, or the system would not start one) the awaiting thread stamps
// each name as it awaits it: the stamps are the same.
// One thread queues and awaits; the second thread only stamps.
class FolderStamper {
public:
    // Room for `folders` queued folders.
    explicit FolderStamper(size_t folders, size_t aheadFrom = kStampAheadFrom);
    // Stops the second thread after the stamp it is taking.
    ~FolderStamper();
    FolderStamper(const FolderStamper&) = delete;
    FolderStamper& operator=(const FolderStamper&) = delete;

    static constexpr size_t kNoFolder = std::numeric_limits<size_t>::max();
    // Queues the entries `names[0..count)` (no '/') of `folder`, whose stamps,
    // as OpenedFolder::StampOf gives them, go to `stamps[0..count)`. Both
    // arrays stay in place until each of their stamps was awaited or the
    // stamper is gone. Returns the folder's number for Await; kNoFolder for
    // no names, or when there is no room left (the stamps are taken here).
    size_t Queue(const std::string& folder, const std::string_view* names, FileStamp* stamps, size_t count);
    // No more folders come: the awaiting thread may stamp from the back.
    void Close();
    // Returns once stamp `i` of queued folder `folder` is in its place.
    void Await(size_t folder, size_t i);

    // Whether the second thread runs, for tests.
    bool Ahead() const { return worker_.joinable(); }

private:
    enum : uint32_t { kFree, kTaken, kDone };
    struct Folder {
        std::string path;
        const std::string_view* names = nullptr;
        FileStamp* stamps = nullptr;
        std::unique_ptr<std::atomic<uint32_t>[]> state;  // of each name
        uint32_t first = 0;                              // position of its first name in the queue
        uint32_t count = 0;
    };
    // Stamps names for one thread, the folder it is in held open.
    class Taker {
    public:
        explicit Taker(FolderStamper& stamper) : stamper_(stamper) {}
        // Stamps the name at `position` unless another thread took it.
        bool TryStamp(uint32_t position);

    private:
        FolderStamper& stamper_;
        size_t folder_ = 0;
        size_t open_ = kNoFolder;  // the folder `folder_` held open
        std::unique_ptr<OpenedFolder> opened_;
        std::string name_;  // the system wants the name terminated
    };

    void Work();
    // Stamps one name from the back that no one took, after `position`;
    // false when there is none.
    bool StampFromBack(uint32_t position);
    void WaitUntilDone(const std::atomic<uint32_t>& state);
    // Sleeps until `woken` holds. std::atomic::wait is not used: where the
    // system has no futex, libstdc++ 12's can miss the wake-up.
    template <typename Woken>
    void Sleep(Woken woken);
    // Wakes the sleepers, after a change they may wait for.
    void Wake();

    const size_t capacity_;
    const size_t aheadFrom_;
    std::unique_ptr<Folder[]> folders_;
    size_t folderCount_ = 0;
    // Names queued; kStop set when the stamper goes.
    std::atomic<uint32_t> queued_{0};
    std::atomic<int> sleepers_{0};
    std::mutex sleep_;
    std::condition_variable woken_;
    bool closed_ = false;
    uint32_t back_ = 0;  // names from here on are taken, once closed
    // The awaiting thread's two ends, each with its folder open.
    Taker front_{*this};
    Taker backTaker_{*this};
    std::thread worker_;
    bool triedWorker_ = false;
};

}  // namespace ks::platform

#endif
