// SPDX-License-Identifier: MIT
#include "platform/folder_stamps.h"

#include <new>
#include <system_error>

namespace ks::platform {

namespace {

// Set in the queued count when the stamper goes, so that a waiting second
// thread wakes and ends.
constexpr uint32_t kStop = 0x8000'0000u;

// A stamp being taken is there within a few microseconds unless its thread
// lost its core: spin about that long before taking it over.
constexpr int kSpins = 256;

inline void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

FolderStamper::FolderStamper(size_t folders, size_t aheadFrom)
    : capacity_(folders), aheadFrom_(aheadFrom), folders_(new Folder[folders]) {}

FolderStamper::~FolderStamper() {
    if (!worker_.joinable()) return;
    queued_.fetch_or(kStop);
    Wake();
    worker_.join();
}

template <typename Woken>
void FolderStamper::Sleep(Woken woken) {
    std::unique_lock<std::mutex> lock(sleep_);
    // Counted before the last look, so that a change made after it is
    // followed by a wake-up (both sides are sequentially consistent).
    sleepers_.fetch_add(1);
    woken_.wait(lock, woken);
    sleepers_.fetch_sub(1);
}

void FolderStamper::Wake() {
    if (sleepers_.load() == 0) return;
    // Taking the lock waits until a sleeper that looked before the change
    // is inside its wait.
    { const std::lock_guard<std::mutex> lock(sleep_); }
    woken_.notify_all();
}

size_t FolderStamper::Queue(const std::string& folder, const std::string_view* names, FileStamp* stamps,
                            size_t count) {
    if (count == 0) return kNoFolder;
    const uint32_t queued = queued_.load(std::memory_order_relaxed);
    if (closed_ || folderCount_ == capacity_ || count >= kStop - queued) {
        const OpenedFolder open(folder);
        std::string name;
        for (size_t i = 0; i < count; ++i) stamps[i] = open.StampOf(name.assign(names[i]));
        return kNoFolder;
    }
    Folder& queuedFolder = folders_[folderCount_];
    queuedFolder.path = folder;
    queuedFolder.names = names;
    queuedFolder.stamps = stamps;
    queuedFolder.state.reset(new std::atomic<uint32_t>[count]);
    for (size_t i = 0; i < count; ++i) queuedFolder.state[i].store(kFree, std::memory_order_relaxed);
    queuedFolder.first = queued;
    queuedFolder.count = uint32_t(count);
    // Publishes the folder to the second thread.
    queued_.store(queued + uint32_t(count));
    Wake();
    if (!triedWorker_ && queued + count >= aheadFrom_) {
        triedWorker_ = true;
        try {
            worker_ = std::thread(&FolderStamper::Work, this);
        } catch (const std::system_error&) {
            // No second thread: every stamp is taken by the thread that awaits it.
        } catch (const std::bad_alloc&) {
        }
    }
    return folderCount_++;
}

void FolderStamper::Close() {
    closed_ = true;
    back_ = queued_.load(std::memory_order_relaxed);
}

void FolderStamper::Await(size_t folder, size_t i) {
    if (folder == kNoFolder) return;
    std::atomic<uint32_t>& state = folders_[folder].state[i];
    if (state.load(std::memory_order_acquire) == kDone) return;
    const uint32_t position = folders_[folder].first + uint32_t(i);
    if (front_.TryStamp(position)) return;
    // The second thread is taking it.
    while (state.load(std::memory_order_acquire) != kDone) {
        if (!StampFromBack(position)) {
            WaitUntilDone(state, position);
            return;
        }
    }
}

bool FolderStamper::StampFromBack(uint32_t position) {
    if (!closed_) return false;
    while (back_ > position + 1) {
        if (backTaker_.TryStamp(--back_)) return true;
    }
    return false;
}

void FolderStamper::WaitUntilDone(const std::atomic<uint32_t>& state, uint32_t position) {
    for (int spin = 0; spin < kSpins; ++spin) {
        if (state.load(std::memory_order_acquire) == kDone) return;
        Relax();
    }
    if (front_.Steal(position)) return;
    // Being written, or done.
    for (int spin = 0; spin < kSpins; ++spin) {
        if (state.load(std::memory_order_acquire) == kDone) return;
        Relax();
    }
    Sleep([&state] { return state.load() == kDone; });
}

void FolderStamper::Work() {
    Taker taker(*this);
    for (uint32_t next = 0;;) {
        const uint32_t queued = queued_.load(std::memory_order_acquire);
        if (queued & kStop) return;
        if (next < queued) {
            taker.TryStamp(next++);
        } else {
            Sleep([this, queued] { return queued_.load() != queued; });
        }
    }
}

bool FolderStamper::Taker::Stamp(uint32_t position, uint32_t from, uint32_t claimed) {
    const Folder* const folders = stamper_.folders_.get();
    while (position < folders[folder_].first) --folder_;
    while (position >= folders[folder_].first + folders[folder_].count) ++folder_;
    Folder& queued = stamper_.folders_[folder_];
    const uint32_t i = position - queued.first;
    uint32_t expected = from;
    if (queued.state[i].load(std::memory_order_relaxed) != from ||
        !queued.state[i].compare_exchange_strong(expected, claimed, std::memory_order_relaxed))
        return false;
    // Nothing may escape the second thread: a stamp that cannot be taken is missing.
    FileStamp stamp;
    try {
        if (open_ != folder_) {
            opened_.reset();
            opened_ = std::make_unique<OpenedFolder>(queued.path);
            open_ = folder_;
        }
        stamp = opened_->StampOf(name_.assign(queued.names[i]));
    } catch (...) {
        open_ = kNoFolder;
        stamp = FileStamp();
    }
    // Taken over meanwhile: the other thread writes it.
    expected = kTaken;
    if (claimed == kTaken && !queued.state[i].compare_exchange_strong(expected, kWriting)) return true;
    queued.stamps[i] = stamp;
    queued.state[i].store(kDone);
    stamper_.Wake();
    return true;
}

}  // namespace ks::platform
