// SPDX-License-Identifier: MIT
#include "platform/file_write.h"

#include <io.h>

#include <algorithm>

namespace ks::platform {

// Windows has no file-size signal: a failed write is only a failed write.
bool WriteWhole(int fd, const char* data, size_t size) {
    size_t done = 0;
    while (done < size) {
        const int n = _write(fd, data + done, unsigned(std::min<size_t>(size - done, 1u << 30)));
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace ks::platform
