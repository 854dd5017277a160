// SPDX-License-Identifier: MIT
#include "estimate/data_font_misses.h"

namespace ks::estimate {

// Keeps names without metrics for one state of the data font file; Holds must run before Add,
// since only Holds takes that state.
bool KsDataFontMisses::Holds(const KsString& path, const KsString& name, int32_t type) {
    if (version_.Changed(path)) {
        Forget();
        return false;
    }
    return names_.count({UnitsOf(name), type}) != 0;
}

void KsDataFontMisses::Add(const KsString& name, int32_t type) {
    if (units_ + name.Length() > kUnitLimit) Forget();
    // A pair already held adds no units.
    if (names_.insert({UnitsOf(name), type}).second) units_ += name.Length();
}

void KsDataFontMisses::Forget() {
    names_.clear();
    units_ = 0;
}

}  // namespace ks::estimate
