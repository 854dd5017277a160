// SPDX-License-Identifier: MIT
// The state of the data font file by which answers drawn from it are kept:
// its path, whether it exists, its size and its modification time.
#ifndef KSFONTMGR_ESTIMATE_FILE_VERSION_H
#define KSFONTMGR_ESTIMATE_FILE_VERSION_H

#include <string>

#include "ksfontmgr/ks_string.h"
#include "platform/file_stamp.h"

namespace ks::estimate {

// The units of `text` (none for a null text).
inline std::u16string UnitsOf(const KsString& text) {
    return std::u16string(text.Data() ? text.Data() : u"", text.Length());
}

class KsFileVersion {
public:
    // Takes the state of the file at `path` now; true when it differs from
    // the one the previous call took (always on the first call). Take it
    // before reading the file: a change during the read shows next time.
    bool Changed(const KsString& path);
    // The next Changed is true.
    void Forget() { taken_ = false; }

private:
    bool taken_ = false;
    std::u16string path_;
    platform::FileStamp stamp_;
};

}  // namespace ks::estimate

#endif
