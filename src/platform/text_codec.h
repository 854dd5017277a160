// SPDX-License-Identifier: MIT
// UTF-8 <-> UTF-16 conversions that stand in for the Windows code pages:
// every narrow text, path and "ANSI"/"thread" code page is UTF-8 here.
#ifndef KSFONTMGR_PLATFORM_TEXT_CODEC_H
#define KSFONTMGR_PLATFORM_TEXT_CODEC_H

#include <cstddef>
#include <cstdint>
#include <string>

namespace ks::platform {

// Decodes UTF-8. With `strict`, malformed input fails as a whole (returns
// false, `out` empty); otherwise each malformed sequence becomes U+FFFD.
bool Utf8ToUtf16(const char* text, size_t length, bool strict, std::u16string& out);

// The UTF-8 bytes of one code point (at most 4, none above U+10FFFF) into
// `out`; returns how many were written. Every UTF-8 encoder of the library
// writes its bytes through this.
size_t EncodeUtf8(uint32_t codePoint, char* out);

// The code point of the surrogate pair `high`, `low`.
constexpr uint32_t CombineSurrogates(char16_t high, char16_t low) {
    return 0x10000 + ((uint32_t(high) & 0x3FF) << 10) + (uint32_t(low) & 0x3FF);
}

// Encodes UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const char16_t* text, size_t length);
std::string Utf16ToUtf8(const char16_t* zeroTerminated);

}  // namespace ks::platform

#endif
