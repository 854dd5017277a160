// KsCharDataReader: the character width entries of a data font section,
// "first-last:width;" or "code:width;", which may run across lines.
#ifndef KSFONTMGR_FONTMGR_CHAR_DATA_READER_H
#define KSFONTMGR_FONTMGR_CHAR_DATA_READER_H

#include <cstddef>
#include <string_view>

#include "fontmgr/data_font.h"

namespace ks::fontmgr {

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

}  // namespace ks::fontmgr

#endif
