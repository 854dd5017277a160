// SPDX-License-Identifier: MIT
#include "estimate/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/char_class.h"

namespace ks::estimate {

namespace {

// Reads a number from the start of UTF-16 text. Both parsers first let SkipBlanksAndSign shorten
// their view past the blanks and one sign, then read the magnitude and apply the sign last.
// Neither reports failure, so a caller can't tell a written 0 from text without a number.
bool IsAsciiSpace(char16_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char16_t c) { return c >= '0' && c <= '9'; }

// Skips blanks and one sign; true when the sign was a minus.
bool SkipBlanksAndSign(std::u16string_view& text, bool (*isBlank)(char16_t)) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    text.remove_prefix(i);
    return negative;
}

// The leading ASCII run (no number continues past another character).
std::string NarrowAscii(std::u16string_view text) {
    std::string narrow;
    for (char16_t c : text) {
        if (c >= 0x80) break;
        narrow.push_back(char(c));
    }
    return narrow;
}

}  // namespace

int32_t ParseInteger(std::u16string_view text) {
    const bool negative = SkipBlanksAndSign(text, ks::platform::IsSpaceUnit);
    int64_t magnitude = 0;
    // One past the largest int32_t, so that "-2147483648" keeps its exact value; the positive case
    // is cut to 2147483647 below.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<int32_t>::max()) + 1;
    for (char16_t c : text) {
        if (!IsDigit(c)) break;
        // Clamping at each digit keeps the product far inside 64 bits however many digits follow.
        magnitude = std::min(kLimit, magnitude * 10 + (c - '0'));
    }
    const int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return int32_t(value);
}

float ParseDecimal(std::u16string_view text) {
    const bool negative = SkipBlanksAndSign(text, IsAsciiSpace);
    // from_chars would take a second sign that the C conversion refuses.
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) return 0;
    const std::string narrow = NarrowAscii(text);
    double value = 0;
    const auto parsed = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // from_chars accepts "inf" and "nan", which isfinite refuses; "1e39" fits a double but not a
    // float, so it is refused before the narrowing.
    if (parsed.ec != std::errc() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return 0;
    return float(negative ? -value : value);
}

}  // namespace ks::estimate
