// SPDX-License-Identifier: MIT
#include "estimate/file_version.h"

#include "platform/file_system.h"

namespace ks::estimate {

// Compares the file's path and stamp with those of the previous call, then stores the new ones
// even when equal, so each difference is reported once.
bool KsFileVersion::Changed(const KsString& path) {
    std::u16string current = UnitsOf(path);
    const platform::FileStamp stamp = platform::StampOf(current);
    const bool changed = !taken_ || current != path_ || !stamp.SameSizeAndTime(stamp_);
    taken_ = true;
    path_ = std::move(current);
    stamp_ = stamp;
    return changed;
}

}  // namespace ks::estimate
