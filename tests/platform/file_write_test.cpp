// SPDX-License-Identifier: MIT
// WriteWhole under a file-size limit: a write that reaches it fails without
// the signal that ends a process, and the host's own handling stays.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/file_write.h"
#include "support/child_process.h"
#include "support/file_size_limit.h"
#include "support/scratch_dir.h"

namespace {

volatile sig_atomic_t handled = 0;

// 0 when a write past a 4 KiB limit fails, leaves no SIGXFSZ pending or
// blocked and runs no handler; with "handler", a host's handler installed
// first still runs for the host's own signal.
int WritesPastTheLimit(const std::vector<std::string>& arguments) {
    const bool withHandler = arguments[1] == "handler";
    if (withHandler) signal(SIGXFSZ, [](int) { handled = handled + 1; });
    if (!LowerFileSizeLimit(4096)) return 2;
    const std::string big(64 * 1024, 'x');
    const int fd = open(arguments[0].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (ks::platform::WriteWhole(fd, big.data(), big.size())) return 3;
    close(fd);
    sigset_t pending, mask;
    sigpending(&pending);
    sigprocmask(SIG_SETMASK, nullptr, &mask);
    if (sigismember(&pending, SIGXFSZ) || sigismember(&mask, SIGXFSZ)) return 4;
    if (handled != 0) return 5;
    if (!withHandler) return 0;
    raise(SIGXFSZ);  // the host's own handling is as it was
    return handled == 1 ? 0 : 6;
}
KS_CHILD_MAIN("writes-past-the-limit", WritesPastTheLimit);

// Past the cache folder's check (another thread lowering the limit, a file
// system that counts differently), with the default disposition and with a
// handler.
TEST(WriteWholeTest, AWritePastTheFileSizeLimitFailsAndLeavesTheHostAlive) {
    ScratchDir scratch;
    for (const char* disposition : {"default", "handler"}) {
        SCOPED_TRACE(disposition);
        EXPECT_EQ(0, ChildProcess("writes-past-the-limit", {scratch / "big", disposition}).Wait());
    }
}

}  // namespace
