// SPDX-License-Identifier: MIT
// A process that can start no more threads, as when the system has no room
// for another: every std::thread made meanwhile throws std::system_error.
#ifndef KS_TEST_SUPPORT_THREAD_REFUSAL_H
#define KS_TEST_SUPPORT_THREAD_REFUSAL_H

#include <cstddef>

class NoNewThreads {
public:
    // POSIX: the default stack of a new thread made larger than any address
    // space. Windows: nothing (Refusing() is false).
    NoNewThreads();
    ~NoNewThreads();
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;

    bool Refusing() const { return refusing_; }

private:
    size_t stackBefore_ = 0;
    bool refusing_ = false;
};

#endif
