// SPDX-License-Identifier: MIT
#include "registry/read_ahead.h"

#include <system_error>
#include <utility>

#include "freetype/registration_library.h"
#include "platform/text_codec.h"
#include "platform/trace.h"
#include "platform/whole_file.h"

namespace ks::registry {

FileInfo ReadForFolder(FT_Library library, const KsString& path, BeforeRead beforeRead,
                       std::vector<unsigned char>* room) {
    if (beforeRead) beforeRead(path);
    WalkOptions options;
    if (room && path.Data() &&
        platform::ReadWholeFile(platform::Utf16ToUtf8(path.Data()).c_str(), kReadWholeUpTo, *room))
        options.bytes = room;
    return ReadFontFile(library, path, options);
}

ReadAhead::ReadAhead(std::vector<Job> jobs, BeforeRead beforeRead)
    : jobs_(std::move(jobs)), beforeRead_(beforeRead), slots_(std::make_unique<Slot[]>(jobs_.size())) {
    try {
        worker_ = std::thread(&ReadAhead::Work, this);
    } catch (const std::system_error&) {
        // No second thread: the loading thread reads every file, as alone.
    }
}

ReadAhead::~ReadAhead() {
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable()) worker_.join();
}

// From the last job backwards, so that the two threads meet once: past that
// point the loading thread finds every file read but the one in hand.
void ReadAhead::Work() {
    // FreeType's libraries are not to be shared between threads.
    const ft::RegistrationLibrary library;
    if (!library.Get()) return;
    std::vector<unsigned char> room;
    for (size_t k = jobs_.size(); k-- > 0 && !stop_.load(std::memory_order_relaxed);) {
        Slot& slot = slots_[k];
        unsigned char expected = kFree;
        // Taken by the loading thread, and so is every job before it.
        if (!slot.state.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel)) break;
        {
            const platform::TraceHold held(slot.trace);
            try {
                *jobs_[k].file = ReadForFolder(library.Get(), *jobs_[k].path, beforeRead_, &room);
            } catch (...) {
                slot.failure = std::current_exception();
            }
        }
        const bool failed = slot.failure != nullptr;
        {
            const std::lock_guard<std::mutex> lock(doneMutex_);
            slot.state.store(kDone, std::memory_order_release);
        }
        done_.notify_one();
        // What failed (memory, an invariant) would fail the next read too;
        // the loading thread meets it at this file's turn.
        if (failed) break;
    }
}

void ReadAhead::Take(size_t k, FT_Library library, std::vector<unsigned char>& room) {
    Slot& slot = slots_[k];
    unsigned char expected = kFree;
    if (slot.state.compare_exchange_strong(expected, kTaken, std::memory_order_acq_rel)) {
        *jobs_[k].file =
            ReadForFolder(library, *jobs_[k].path, beforeRead_, worker_.joinable() ? &room : nullptr);
        return;
    }
    if (slot.state.load(std::memory_order_acquire) != kDone) {
        std::unique_lock<std::mutex> lock(doneMutex_);
        done_.wait(lock, [&] { return slot.state.load(std::memory_order_acquire) == kDone; });
    }
    if (!slot.trace.empty()) platform::WriteTraceLines(slot.trace);
    if (slot.failure) std::rethrow_exception(std::exchange(slot.failure, nullptr));
}

}  // namespace ks::registry
