// SPDX-License-Identifier: MIT
#include "utf.h"

#include "tool_error.h"

namespace {

// Turns the library's UTF-16 text into UTF-8 and a command-line character into a UTF-16 unit.
// ToUtf8 walks the units up to the terminating zero, joins surrogate pairs into code points and
// passes each one to AppendUtf8, which writes one to four bytes. SingleUnit goes the other way
// through KsString and accepts a single unit only.
bool IsHighSurrogate(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::string ToUtf8(const char16_t* text) {
    std::string out;
    if (!text) return out;
    for (const char16_t* p = text; *p; ++p) {
        char32_t c = *p;
        // p[1] can be read even at the last unit: there it is the terminating zero, which is no
        // low surrogate.
        if (IsHighSurrogate(c) && IsLowSurrogate(p[1])) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00);
            ++p;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            c = 0xFFFD;  // a lone half of a pair
        }
        AppendUtf8(c, out);
    }
    return out;
}

std::string ToUtf8(const KsString& text) { return ToUtf8(text.Data()); }

char16_t SingleUnit(const std::string& utf8) {
    KsString wide(utf8.c_str());
    const char16_t* units = wide.Data();
    // The length is tested first, so units[0] is judged only when it is the whole text. U+FFFD is
    // refused even when it was typed as such.
    if (wide.Length() != 1 || IsHighSurrogate(units[0]) || IsLowSurrogate(units[0]) || units[0] == 0xFFFD)
        throw UsageError("--char wants exactly one character of the Basic Multilingual Plane, got \"" + utf8 +
                         "\"");
    return units[0];
}
