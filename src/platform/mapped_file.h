// SPDX-License-Identifier: MIT
// A regular file mapped into memory for reading, by its UTF-8 path: what
// FreeType reads a font from where its own file code cannot open every path
// (Windows: it opens narrow paths in the ANSI code page). FreeType's own
// code maps the file as well, so faces read the same either way.
#ifndef KSFONTMGR_PLATFORM_MAPPED_FILE_H
#define KSFONTMGR_PLATFORM_MAPPED_FILE_H

#include <cstdint>
#include <memory>

namespace ks::platform {

class MappedFile {
public:
    enum class Status { kMapped, kCannotOpen, kEmpty };
    // Null with kCannotOpen when the path does not name a regular file that
    // can be read and mapped (pipes, sockets and devices are refused: reading
    // one can block), with kEmpty for a file of no bytes.
    static std::unique_ptr<MappedFile> Open(const char* utf8Path, Status& status);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const unsigned char* Data() const { return data_; }
    uint64_t Size() const { return size_; }

private:
    MappedFile(const unsigned char* data, uint64_t size) : data_(data), size_(size) {}

    const unsigned char* data_;
    uint64_t size_;
};

}  // namespace ks::platform

#endif
