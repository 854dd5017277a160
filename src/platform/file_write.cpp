// SPDX-License-Identifier: MIT
#include "platform/file_write.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace ks::platform {
namespace {

// Holds SIGXFSZ in this thread while it lives; Drain takes back the one a
// failed write raised.
class HeldSizeSignal {
public:
    HeldSizeSignal() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &signal_, &old_);
        sigset_t pending;
        sigemptyset(&pending);
        wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGXFSZ);
    }
    ~HeldSizeSignal() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
    HeldSizeSignal(const HeldSizeSignal&) = delete;
    HeldSizeSignal& operator=(const HeldSizeSignal&) = delete;

    // The write that failed with EFBIG raised SIGXFSZ at this thread; a
    // signal that was pending before stays, as it would have without us.
    void Drain() const {
        if (wasPending_) return;
        const timespec now{};
        while (sigtimedwait(&signal_, nullptr, &now) < 0 && errno == EINTR) {
        }
    }

private:
    sigset_t signal_;
    sigset_t old_;
    bool wasPending_ = false;
};

}  // namespace

bool WriteWhole(int fd, const char* data, size_t size) {
    const HeldSizeSignal held;
    size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EFBIG) held.Drain();
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace ks::platform
