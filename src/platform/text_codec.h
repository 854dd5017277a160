// UTF-8 <-> UTF-16 conversions that stand in for the Windows code pages:
// every narrow text, path and "ANSI"/"thread" code page is UTF-8 here.
#ifndef KSFONTMGR_PLATFORM_TEXT_CODEC_H
#define KSFONTMGR_PLATFORM_TEXT_CODEC_H

#include <cstddef>
#include <string>

namespace ks::platform {

// Decodes UTF-8. With `strict`, malformed input fails as a whole (returns
// false, `out` empty); otherwise each malformed sequence becomes U+FFFD.
bool Utf8ToUtf16(const char* text, size_t length, bool strict, std::u16string& out);

// Encodes UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(const char16_t* text, size_t length);
std::string Utf16ToUtf8(const char16_t* zeroTerminated);

}  // namespace ks::platform

#endif
