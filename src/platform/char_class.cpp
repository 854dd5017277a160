// SPDX-License-Identifier: MIT
#include "platform/char_class.h"

#include <cwctype>

namespace ks::platform {

namespace {

// Where wchar_t is 32 bits a mapping may leave the 16-bit range: the unit
// then stays. (A 16-bit wint_t cannot.)
char16_t UnitOr(unsigned long mapped, char16_t unit) { return mapped <= 0xFFFF ? char16_t(mapped) : unit; }

}  // namespace

// Each 16-bit unit is mapped on its own, as the 16-bit C runtime does.
// Surrogate halves map to themselves.
char16_t ToUpperUnit(char16_t unit) { return UnitOr(std::towupper(wint_t(unit)), unit); }

char16_t ToLowerUnit(char16_t unit) { return UnitOr(std::towlower(wint_t(unit)), unit); }

bool IsSpaceUnit(char16_t unit) { return std::iswspace(wint_t(unit)) != 0; }

}  // namespace ks::platform
