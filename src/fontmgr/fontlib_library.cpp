// SPDX-License-Identifier: MIT
// Exports about the library itself: its version and its language table.
// None of them needs a manager.
#include "ksfontmgr/languages.h"
#include "ksfontmgr/library_version.h"
#include "ksfontmgr/version.h"
#include "platform/system_language.h"

void FontLibGetVersion(int* major, int* minor, int* patch) {
    if (major) *major = KSFONTMGR_VERSION_MAJOR;
    if (minor) *minor = KSFONTMGR_VERSION_MINOR;
    if (patch) *patch = KSFONTMGR_VERSION_PATCH;
}

const char* FontLibGetVersionString() { return KSFONTMGR_VERSION_STRING; }

int FontLibGetLanguageCount() { return int(ks::platform::KnownLocales().size()); }

bool FontLibGetLanguage(int index, int* id, const char** locale) {
    auto table = ks::platform::KnownLocales();
    if (index < 0 || size_t(index) >= table.size()) return false;
    if (id) *id = table[size_t(index)].id;
    if (locale) *locale = table[size_t(index)].locale;
    return true;
}

int FontLibGetLanguageIdOfLocale(const char* locale) { return ks::platform::KnownLanguageIdOfLocale(locale); }
