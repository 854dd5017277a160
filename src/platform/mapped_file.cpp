// SPDX-License-Identifier: MIT
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ks::platform {

// Maps a regular file read-only and ties the mapping to the object's life: Open makes it and the
// destructor unmaps it, so pointers from Data end with the object.
std::unique_ptr<MappedFile> MappedFile::Open(const char* utf8Path, Status& status) {
    status = Status::kCannotOpen;
    if (!utf8Path) return nullptr;
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const int fd = open(utf8Path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info;
    void* data = MAP_FAILED;
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // mmap fails for a length of zero, so an empty file is caught here; data stays MAP_FAILED
        // and the null return below carries kEmpty.
        if (info.st_size == 0) {
            status = Status::kEmpty;
        } else {
            data = mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        }
    }
    close(fd);  // the mapping stays
    if (data == MAP_FAILED) return nullptr;
    status = Status::kMapped;
    return std::unique_ptr<MappedFile>(
        new MappedFile(static_cast<const unsigned char*>(data), uint64_t(info.st_size)));
}

MappedFile::~MappedFile() { munmap(const_cast<unsigned char*>(data_), size_t(size_)); }

}  // namespace ks::platform
