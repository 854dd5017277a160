#include "platform/char_class.h"

#include <cwctype>

namespace ks::platform {

// wchar_t is 32 bits here; each 16-bit unit is mapped on its own, as the
// 16-bit C runtime does. Surrogate halves map to themselves.
char16_t ToUpperUnit(char16_t unit) {
    wint_t mapped = std::towupper(wint_t(unit));
    return mapped <= 0xFFFF ? char16_t(mapped) : unit;
}

char16_t ToLowerUnit(char16_t unit) {
    wint_t mapped = std::towlower(wint_t(unit));
    return mapped <= 0xFFFF ? char16_t(mapped) : unit;
}

bool IsSpaceUnit(char16_t unit) { return std::iswspace(wint_t(unit)) != 0; }

}  // namespace ks::platform
