// SPDX-License-Identifier: MIT
// Metric-compatible substitutes: families with the advance widths of fonts
// that Windows and PostScript hosts always have, for CAD files that name
// those fonts on a system that lacks them.
#ifndef KSFONTMGR_LOOKUP_METRIC_SUBSTITUTES_H
#define KSFONTMGR_LOOKUP_METRIC_SUBSTITUTES_H

#include <array>
#include <span>

#include "ksfontmgr/ks_string.h"

namespace ks::lookup::substitutes {

inline constexpr std::size_t kMaxCandidates = 4;

// One row: the name as hosts write it, the installed families that keep its
// text length (preferred first, unused places null) and where the pairing
// comes from.
struct Row {
    const char16_t* name;
    std::array<const char16_t*, kMaxCandidates> candidates;
    const char* source;
};

// Every row, in table order.
std::span<const Row> Rows();

// The row whose name equals `base` ignoring case (a name with its type marker
// cut off), or null.
const Row* RowOf(const KsString& base);

}  // namespace ks::lookup::substitutes

#endif
