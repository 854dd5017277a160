// SPDX-License-Identifier: MIT
#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::platform {

bool ReadWholeFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes) {
    if (!path) return false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat stamp;
    bool whole = ::fstat(fd, &stamp) == 0 && S_ISREG(stamp.st_mode) && stamp.st_size > 0 &&
                 size_t(stamp.st_size) <= maxBytes;
    if (whole) {
        bytes.resize(size_t(stamp.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n <= 0) break;
            got += size_t(n);
        }
        // A file that shrank meanwhile is read from its path, as FreeType reads it.
        whole = got == bytes.size();
    }
    ::close(fd);
    return whole;
}

}  // namespace ks::platform
