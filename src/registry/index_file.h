// SPDX-License-Identifier: MIT
// The font index file of one font directory: what registration read from
// each candidate file, with the stamps that say whether it still holds.
// The format is described in docs/font-index.md.
#ifndef KSFONTMGR_REGISTRY_INDEX_FILE_H
#define KSFONTMGR_REGISTRY_INDEX_FILE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_stamp.h"
#include "registry/font_registration.h"

namespace ks::registry {

inline constexpr uint32_t kIndexFormatVersion = 5;
// Larger files are not ours: a directory of 10,000 fonts needs about 2 MB.
inline constexpr size_t kMaxIndexBytes = size_t(16) << 20;

struct IndexedFile {
    std::string name;           // the entry's name in the directory
    platform::FileStamp stamp;  // of the file when it was read
    int64_t readNs = 0;         // clock before the stamp was taken
    bool hasPfm = false;        // Type 1: the name depends on the metrics file
    platform::FileStamp pfmStamp;
    std::u16string pfmName;  // PfmFaceName when it was read
    FileInfo file;

    bool operator==(const IndexedFile&) const = default;
};

struct DirectoryIndex {
    uint32_t freetypeVersion = 0;    // major << 16 | minor << 8 | patch of the library that read the files
    std::string directory;           // as loading names it
    platform::FileStamp stamp;       // of the directory when it was listed
    int64_t listedNs = 0;            // clock before the listing
    std::vector<IndexedFile> files;  // the candidates, in listing order

    bool operator==(const DirectoryIndex&) const = default;
};

std::string EncodeIndex(const DirectoryIndex& index);
// False for anything that is not a whole, intact index of this format
// version: `index` is then unspecified. Never reads or allocates beyond
// what the bytes hold.
bool DecodeIndex(const std::string& bytes, DirectoryIndex& index);
// FNV-1a over the payload (everything after the 32-byte header).
uint64_t IndexChecksum(const char* data, size_t size);
// The index file's name for a directory.
std::string IndexFileName(const std::string& directory);

}  // namespace ks::registry

#endif
