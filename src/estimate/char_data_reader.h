// SPDX-License-Identifier: MIT
// KsCharDataReader: the character width entries of a data font section,
// "first-last:width;" or "code:width;", which may run across lines.
#ifndef KSFONTMGR_ESTIMATE_CHAR_DATA_READER_H
#define KSFONTMGR_ESTIMATE_CHAR_DATA_READER_H

#include <cstddef>
#include <string_view>

#include "estimate/data_font.h"

namespace ks::estimate {

class KsCharDataReader {
public:
    // Appends each completed entry whose codes and width are all non-zero
    // to font.CharRanges, up to KS_DATA_FONT_RANGE_LIMIT entries; a partly
    // read entry waits for the next line.
    void Feed(std::u16string_view line, KsDataFont& font);

private:
    static constexpr size_t kNumberLimit = 9;

    uint16_t TakeNumber();

    KsCharRange pending_{};
    char16_t number_[kNumberLimit] = {};
    size_t numberLength_ = 0;
};

}  // namespace ks::estimate

#endif
