// SPDX-License-Identifier: MIT
#include "font_type_names.h"

#include <cstdlib>

#include "tool_error.h"

namespace {

// Indexed by type + 1.
constexpr const char* kTypeNames[] = {
    "none",       "truetype",     "windows-bitmap", "catia", "postscript",    "ug",
    "ug-symbols", "creo-default", "creo",           "ndx",   "creo-truetype",
};
// These bounds must match the table: its 11 names cover -1 to 9.
constexpr int kFirstType = -1;
constexpr int kLastType = 9;

}  // namespace

const char* FontTypeName(EFontType type) {
    if (type < kFirstType || type > kLastType) return "unknown";
    // Type -1 reads entry 0 and type 9 reads entry 10.
    return kTypeNames[type - kFirstType];
}

EFontType ParseFontType(const std::string& text) {
    for (int type = kFirstType; type <= kLastType; ++type) {
        if (text == kTypeNames[type - kFirstType]) return EFontType(type);
    }
    char* end = nullptr;
    long number = std::strtol(text.c_str(), &end, 10);
    // Empty text must be refused here, because strtol gives 0 for it with `end` at the terminator.
    // The test of `end` refuses "3x", and a number too large for long is clamped by strtol and
    // fails the range test.
    if (!text.empty() && *end == '\0' && number >= kFirstType && number <= kLastType)
        return EFontType(number);
    std::string names;
    for (const char* name : kTypeNames) names += std::string(names.empty() ? "" : ", ") + name;
    throw UsageError("unknown font type \"" + text + "\" (use -1 to 9 or one of: " + names + ")");
}
