// SPDX-License-Identifier: MIT
// Where each section of the data font file begins, so that a name is read
// without the sections before it and a name the file lacks costs no read.
#ifndef KSFONTMGR_ESTIMATE_SECTION_INDEX_H
#define KSFONTMGR_ESTIMATE_SECTION_INDEX_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "estimate/file_version.h"
#include "ksfontmgr/ks_string.h"

namespace ks::estimate {

class KsSectionIndex {
public:
    // A file with more sections or longer names than this is read from its
    // start for every name, as without an index: the index of a hostile
    // file stays within a few tens of megabytes.
    static constexpr size_t kSectionLimit = size_t(1) << 20;
    static constexpr size_t kUnitLimit = size_t(1) << 23;

    enum class Where {
        kNowhere,  // the file opens no section of that name
        kAt,       // the first section of that name begins at `offset`
        kUnknown,  // no index for this file (it cannot be opened, is too large or failed to read): read it
                   // from its start
    };

    // Where the first section named `name` begins in the file at `path` as
    // it is now. Indexes the file, with one pass over it, when it is new or
    // changed (path, size or modification time).
    Where Find(const KsString& path, const KsString& name, uint64_t& offset);

private:
    void Build(const KsString& path);

    KsFileVersion version_;
    bool usable_ = false;
    std::unordered_map<std::u16string, uint64_t> sections_;
};

// Opens the data font file as estimation reads it, in text mode, or in
// binary mode for the index and a read from a section's offset: offsets
// count the bytes read, and the reader ends lines at "\r\n" itself. Null
// when it cannot be opened.
FILE* OpenDataFontFile(const KsString& path, bool binary);

}  // namespace ks::estimate

#endif
