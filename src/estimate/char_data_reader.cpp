// SPDX-License-Identifier: MIT
#include "estimate/char_data_reader.h"

#include "estimate/number_text.h"
#include "ksfontmgr/font_limits.h"

namespace ks::estimate {

// Collects characters until a delimiter says which field they belong to, keeping number and entry
// between calls so that both may span lines. "65-90:500;" gives 65, 90 and 500, while "65:500;"
// sets both codes to 65. TakeNumber empties the buffer for the next field.
void KsCharDataReader::Feed(std::u16string_view line, KsDataFont& font) {
    for (char16_t c : line) {
        switch (c) {
            case '-':
                pending_.first = TakeNumber();
                break;
            case ':':
                pending_.last = TakeNumber();
                if (pending_.first == 0) pending_.first = pending_.last;
                break;
            case ';':
                pending_.width = TakeNumber();
                if (pending_.first != 0 && pending_.last != 0 && pending_.width != 0 &&
                    font.CharRanges.Count() < KS_DATA_FONT_RANGE_LIMIT)
                    font.CharRanges.Add(pending_);
                // Rejected entries are cleared too, so their fields cannot leak into the next one.
                pending_ = {};
                break;
            default:
                // Characters past the ninth are dropped.
                if (numberLength_ < kNumberLimit) number_[numberLength_++] = c;
                break;
        }
    }
}

// Codes and widths are 16-bit: larger and negative values wrap.
uint16_t KsCharDataReader::TakeNumber() {
    const int32_t value = ParseInteger(std::u16string_view(number_, numberLength_));
    numberLength_ = 0;
    return uint16_t(value);
}

}  // namespace ks::estimate
