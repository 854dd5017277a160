// SPDX-License-Identifier: MIT
// ReadAhead: the font files a folder must read, read on a second thread
// ahead of registration, which still takes them one by one in its order.
#ifndef KSFONTMGR_REGISTRY_READ_AHEAD_H
#define KSFONTMGR_REGISTRY_READ_AHEAD_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ksfontmgr/ks_string.h"
#include "registry/font_registration.h"

namespace ks::registry {

// A folder with fewer files to read reads them on the loading thread alone:
// below it, the thread and its FreeType library cost what the second core
// saves (bench/font_loading_bench.cpp, BM_ColdFolder).
inline constexpr size_t kReadAheadFrom = 8;

// Called before a file is read, on the thread that reads it: a test makes a
// read throw with it.
using BeforeRead = void (*)(const KsString& path);

// While two threads read, a file up to this size is read whole before
// FreeType parses it: opened by its path it is mapped, and every unmapping
// interrupts the other core. A larger file, or one read by the loading
// thread alone, is opened by its path.
inline constexpr size_t kReadWholeUpTo = size_t(4) << 20;

// The walk of a file a folder reads (ReadFontFile), after `beforeRead` when
// given; `room`, when given, holds the file's bytes meanwhile.
FileInfo ReadForFolder(FT_Library library, const KsString& path, BeforeRead beforeRead,
                       std::vector<unsigned char>* room);

class ReadAhead {
public:
    // One file to read: its path and where its walk lands. Both outlive the
    // ReadAhead and stay where they are.
    struct Job {
        const KsString* path;
        FileInfo* file;
    };

    // Starts the second thread, with a FreeType library of its own, on the
    // jobs from the last one backwards; without it (none can be started, or
    // its library), Take reads every file.
    ReadAhead(std::vector<Job> jobs, BeforeRead beforeRead);
    // Lets the file being read end and waits for the thread.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // On the loading thread, at job `k`'s turn (jobs in order): reads the
    // file in `library` (its bytes in `room`) unless the second thread took it, else waits for it
    // and writes the trace lines it held. What the walk let go up (broken
    // invariants, exhausted memory) goes up here, on either thread's read.
    void Take(size_t k, FT_Library library, std::vector<unsigned char>& room);

private:
    enum State : unsigned char { kFree, kTaken, kDone };
    struct Slot {
        std::atomic<unsigned char> state{kFree};
        std::exception_ptr failure;  // what the second thread's read let go up
        std::string trace;           // the lines it would have written
    };

    void Work();

    const std::vector<Job> jobs_;
    const BeforeRead beforeRead_;
    const std::unique_ptr<Slot[]> slots_;
    std::atomic<bool> stop_{false};
    std::mutex doneMutex_;
    std::condition_variable done_;
    std::thread worker_;  // last: started when everything it uses is there
};

}  // namespace ks::registry

#endif
