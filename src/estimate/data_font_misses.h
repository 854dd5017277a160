// SPDX-License-Identifier: MIT
// CAD font names for which neither the data font file nor the built-in
// tables have metrics, remembered while the file stays as it was.
#ifndef KSFONTMGR_ESTIMATE_DATA_FONT_MISSES_H
#define KSFONTMGR_ESTIMATE_DATA_FONT_MISSES_H

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "estimate/file_version.h"
#include "ksfontmgr/ks_string.h"

namespace ks::estimate {

class KsDataFontMisses {
public:
    // Names are forgotten all at once when they would hold more units than
    // this: a host that asks for endless new names costs a re-read, not
    // unbounded memory.
    static constexpr size_t kUnitLimit = size_t(1) << 20;

    // Whether (name, type) is remembered for the data font file `path` as
    // it is now. A file of another path, size or modification time than the
    // one the names were remembered for forgets them all first.
    bool Holds(const KsString& path, const KsString& name, int32_t type);
    // Remembers (name, type) for the file state the last Holds saw; call it
    // after a read that followed that Holds.
    void Add(const KsString& name, int32_t type);

private:
    void Forget();

    KsFileVersion version_;
    std::set<std::pair<std::u16string, int32_t>> names_;
    size_t units_ = 0;
};

}  // namespace ks::estimate

#endif
