// SPDX-License-Identifier: MIT
// Numbers as the data font file writes them.
#ifndef KSFONTMGR_ESTIMATE_NUMBER_TEXT_H
#define KSFONTMGR_ESTIMATE_NUMBER_TEXT_H

#include <cstdint>
#include <string_view>

namespace ks::estimate {

// Leading blanks, an optional sign, decimal digits; the rest is ignored.
// Text without digits gives 0; values beyond 32 bits saturate.
int32_t ParseInteger(std::u16string_view text);

// Leading blanks, then a decimal number with the point as separator
// whatever the process's locale; the rest is ignored. Text that is no
// number, and values that are not finite floats, give 0.
float ParseDecimal(std::u16string_view text);

}  // namespace ks::estimate

#endif
