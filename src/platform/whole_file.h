// SPDX-License-Identifier: MIT
// A file read whole into memory with one system call, for FreeType to parse
// from there: a face opened from a path is mapped and unmapped, and while a
// second thread reads too, every unmapping interrupts the other core.
#ifndef KSFONTMGR_PLATFORM_WHOLE_FILE_H
#define KSFONTMGR_PLATFORM_WHOLE_FILE_H

#include <cstddef>
#include <vector>

namespace ks::platform {

// The bytes of the regular file at `path` (UTF-8) into `bytes`, when it has
// 1 to `maxBytes` bytes and reads whole; false otherwise (`bytes` then holds
// nothing to use). Windows: always false, faces there are opened through
// their mapped stream.
bool ReadWholeFile(const char* path, size_t maxBytes, std::vector<unsigned char>& bytes);

#if !defined(_WIN32)
// Exactly `size` bytes from `fd` into `data`, reads a signal interrupted
// asked again; false at an error or at the file's end before them.
bool ReadExactly(int fd, void* data, size_t size);
#endif

}  // namespace ks::platform

#endif
