// SPDX-License-Identifier: MIT
#include "platform/whole_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::platform {

// Reads a file into memory in one go, taking its size from the open descriptor and then looping in
// ReadExactly until that many bytes have arrived. A read may return less than asked, so the loop
// goes on from where it stopped; a return of 0 means the file ended early and counts as failure.
bool ReadExactly(int fd, void* data, size_t size) {
    auto* at = static_cast<unsigned char*>(data);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::read(fd, at + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool ReadWholeFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes) {
    if (!path) return false;
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a FIFO, which the
    // S_ISREG test then refuses.
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat stamp;
    bool whole = ::fstat(fd, &stamp) == 0 && S_ISREG(stamp.st_mode) && stamp.st_size > 0 &&
                 size_t(stamp.st_size) <= maxBytes;
    if (whole) {
        bytes.resize(size_t(stamp.st_size));
        // A file that shrank meanwhile is read from its path, as FreeType reads it.
        whole = ReadExactly(fd, bytes.data(), bytes.size());
    }
    ::close(fd);
    return whole;
}

}  // namespace ks::platform
