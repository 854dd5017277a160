// SPDX-License-Identifier: MIT
#include "platform/text_codec.h"

#include <cstdint>
#include <cstring>

namespace ks::platform {

namespace {

// Converts text between UTF-8 and UTF-16 one code point at a time. Decoding validates each
// sequence in DecodeOne and then splits large code points into surrogates; encoding joins
// surrogate pairs first and hands the result to EncodeUtf8. That function checks nothing, so its
// callers must replace lone surrogates beforehand, as Utf16ToUtf8 does with U+FFFD.
constexpr char16_t kReplacement = 0xFFFD;

void AppendCodePoint(std::u16string& out, uint32_t cp) {
    if (cp >= 0x10000) {
        // The 20 bits left after the subtraction are split in two halves: U+1F600 leaves 0xF600,
        // which gives 0xD83D and 0xDE00.
        cp -= 0x10000;
        out.push_back(char16_t(0xD800 | (cp >> 10)));
        out.push_back(char16_t(0xDC00 | (cp & 0x3FF)));
    } else {
        out.push_back(char16_t(cp));
    }
}

// Reads one well-formed UTF-8 sequence at text[i]; returns its length, or 0
// when the bytes there are malformed (overlong, surrogate, above 0x10FFFF,
// cut off or a stray continuation byte).
size_t DecodeOne(const unsigned char* text, size_t length, size_t i, uint32_t& cp) {
    unsigned char lead = text[i];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    size_t n;
    uint32_t min;
    if ((lead & 0xE0) == 0xC0) {
        n = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        n = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        n = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // Checked before the loop, so that a sequence cut off at the end is not read past the buffer.
    if (i + n > length) return 0;
    for (size_t k = 1; k < n; ++k) {
        unsigned char c = text[i + k];
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // `min` catches overlong forms: C0 AF decodes to 0x2F, which is below 0x80 and belongs in one
    // byte.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    char bytes[4];
    out.append(bytes, EncodeUtf8(cp, bytes));
}

}  // namespace

// `out` needs room for the bytes of the range, up to 4, and gets no terminating zero. U+20AC
// becomes E2 82 AC.
size_t EncodeUtf8(uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = char(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = char(0xC0 | (cp >> 6));
        out[1] = char(0x80 | (cp & 0x3F));
        return 2;
    }
    if (cp < 0x10000) {
        out[0] = char(0xE0 | (cp >> 12));
        out[1] = char(0x80 | ((cp >> 6) & 0x3F));
        out[2] = char(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (cp >> 18));
    out[1] = char(0x80 | ((cp >> 12) & 0x3F));
    out[2] = char(0x80 | ((cp >> 6) & 0x3F));
    out[3] = char(0x80 | (cp & 0x3F));
    return 4;
}

bool Utf8ToUtf16(const char* text, size_t length, bool strict, std::u16string& out) {
    out.clear();
    // Enough for any input: a sequence gives no more UTF-16 units than it has bytes, and a
    // malformed byte gives one.
    out.reserve(length);
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < length;) {
        uint32_t cp = 0;
        size_t n = DecodeOne(bytes, length, i, cp);
        if (n == 0) {
            if (strict) {
                out.clear();
                return false;
            }
            out.push_back(kReplacement);
            // Only one byte is skipped, so decoding resumes at the next possible lead byte. A
            // cut-off E2 82 therefore gives two U+FFFD, one for each byte.
            ++i;
            continue;
        }
        AppendCodePoint(out, cp);
        i += n;
    }
    return true;
}

std::string Utf16ToUtf8(const char16_t* text, size_t length) {
    std::string out;
    out.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        uint32_t u = text[i];
        // A high surrogate in the last position has no partner to look at and falls through to the
        // replacement below.
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            u = CombineSurrogates(char16_t(u), text[i + 1]);
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;
        }
        AppendUtf8(out, u);
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* zeroTerminated) {
    if (!zeroTerminated) return std::string();
    size_t n = 0;
    while (zeroTerminated[n]) ++n;
    return Utf16ToUtf8(zeroTerminated, n);
}

}  // namespace ks::platform
