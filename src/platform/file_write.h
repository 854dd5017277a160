// SPDX-License-Identifier: MIT
// Writing a whole buffer to an open file without letting a file-size limit
// end the host.
#ifndef KSFONTMGR_PLATFORM_FILE_WRITE_H
#define KSFONTMGR_PLATFORM_FILE_WRITE_H

#include <cstddef>

namespace ks::platform {

// Writes all `size` bytes to the open descriptor `fd`; false when any write
// fails. A write that reaches the process's file-size limit (RLIMIT_FSIZE)
// fails instead of ending the process: SIGXFSZ is blocked in the calling
// thread for the call, and the one such a write raises is taken back before
// the old mask returns, unless one was already pending. The host's handler
// is therefore not run for the library's own write, its disposition and
// mask are left as they were, and a SIGXFSZ of its own still arrives.
bool WriteWhole(int fd, const char* data, size_t size);

}  // namespace ks::platform

#endif
