// SPDX-License-Identifier: MIT
// The font index file of one font directory: what registration read from
// each candidate file, with the stamps that say whether it still holds.
// The format is described in docs/font-index.md.
#ifndef KSFONTMGR_REGISTRY_INDEX_FILE_H
#define KSFONTMGR_REGISTRY_INDEX_FILE_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_stamp.h"
#include "registry/font_registration.h"
#include "registry/index_checksum.h"

namespace ks::registry {

inline constexpr uint32_t kIndexFormatVersion = 7;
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

// The bytes of an index file that IndexView checked, shared with the
// coverages read from them (index_file.cpp).
class IndexBytes;

// An index file checked whole and read in place: its entries point into
// the bytes it owns, and what registration reads from a file is decoded
// only for the entries asked for; a face's coverage stays in the bytes,
// which it keeps, until it is used. Neither copied nor moved, as the
// entries point into it.
class IndexView {
public:
    struct Entry {
        std::string_view name;  // the entry's name in the directory
        platform::FileStamp stamp;
        int64_t readNs = 0;
        bool hasPfm = false;
        platform::FileStamp pfmStamp;
        std::string_view pfmName;            // UTF-16 units as stored
        std::string_view faces;              // from the face count to the open error, as stored
        std::string_view bytes;              // the whole entry as stored, to be written back unchanged
        const IndexBytes* stored = nullptr;  // what the views point into
    };

    IndexView() = default;
    IndexView(const IndexView&) = delete;
    IndexView& operator=(const IndexView&) = delete;

    // Takes the bytes of an index file. False for anything that is not a
    // whole, intact index of this format version: the view is then empty.
    // Never reads or allocates beyond what the bytes hold.
    bool Parse(std::string bytes);
    void Clear();

    uint32_t FreetypeVersion() const { return freetypeVersion_; }
    std::string_view Directory() const { return directory_; }
    const platform::FileStamp& Stamp() const { return stamp_; }
    int64_t ListedNs() const { return listedNs_; }
    const std::vector<Entry>& Files() const { return files_; }

    // What registration read from the entry's file.
    static FileInfo Faces(const Entry& entry);
    // The same into `file`, whatever it held: the vectors and texts of a
    // FileInfo refilled entry after entry keep their capacity.
    static void Faces(const Entry& entry, FileInfo& file);
    static std::u16string PfmName(const Entry& entry);

private:
    bool ParseBytes();

    std::shared_ptr<IndexBytes> bytes_;
    uint32_t freetypeVersion_ = 0;
    std::string_view directory_;
    platform::FileStamp stamp_;
    int64_t listedNs_ = 0;
    std::vector<Entry> files_;
};

// Writes an index entry by entry: decoded ones, and stored ones as they are.
class IndexWriter {
public:
    IndexWriter(const std::string& directory, const platform::FileStamp& stamp, int64_t listedNs,
                size_t files);
    void Add(const IndexedFile& file);
    void AddStored(const IndexView::Entry& entry);
    // The whole file, once every one of the `files` was added.
    std::string Finish(uint32_t freetypeVersion);

private:
    std::string payload_;
};

std::string EncodeIndex(const DirectoryIndex& index);
// False for anything that is not a whole, intact index of this format
// version: `index` is then unspecified. Never reads or allocates beyond
// what the bytes hold.
bool DecodeIndex(const std::string& bytes, DirectoryIndex& index);
// The index file's name for a directory.
std::string IndexFileName(const std::string& directory);

}  // namespace ks::registry

#endif
