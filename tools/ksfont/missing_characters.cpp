// SPDX-License-Identifier: MIT
#include "missing_characters.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>

#include "ksfontmgr/font_fallback.h"
#include "ksfontmgr/fontlib.h"
#include "tool_error.h"
#include "utf.h"

namespace {

// Finds which characters of a text a key's font lacks by putting each distinct one to the library,
// and turns the result into a warning or an exception. CheckCharacters relies on MissingCharacters
// for the list and only words the outcome. UseFallback instead changes library state, so it has to
// run before the text is checked or drawn for the substitution to count there.
std::string CodePoint(const std::u16string& units) {
    char32_t c = units[0];
    // A surrogate pair carries ten bits in each half above 0x10000: D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200, printed as U+1F600.
    if (units.size() == 2) c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[1]) - 0xDC00);
    char text[16];
    std::snprintf(text, sizeof text, "U+%04X", unsigned(c));
    return text;
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

}  // namespace

void AddStrictOption(CLI::App& command, bool& strict) {
    command.add_flag("--strict", strict,
                     "A name the font set lacks is an error (exit status 1) instead of a stand-in, and a "
                     "character of the text that the font lacks is one (exit status 3) instead of a warning; "
                     "nothing is written");
}

void AddFallbackOption(CLI::App& command, bool& fallback) {
    command.add_flag("--fallback", fallback,
                     "Draw the characters the font lacks from another installed family that has them "
                     "(coverage fallback)");
}

void UseFallback(const KsFontKey& key, const std::string& utf8) {
    // Switched on before the query, and left on even when no family is reported and the function
    // returns silently.
    FontLibSetCoverageFallback(true);
    KsSArray<KsString> families;
    if (FontLibGetFallbackFamilies(key, KsString(utf8.c_str()), families, nullptr) == 0) return;
    std::string names;
    for (const KsString& family : families) names += (names.empty() ? "" : ", ") + ToUtf8(family);
    PrintWarning("characters " + ToUtf8(key.GetFontFamilyName()) + " lacks drawn with " + names);
}

std::vector<std::string> MissingCharacters(const KsFontKey& key, const std::string& utf8) {
    KsString wide(utf8.c_str());
    std::u16string units(wide.Data() ? wide.Data() : u"");
    std::vector<std::u16string> seen;
    std::vector<std::string> missing;
    for (size_t i = 0; i < units.size(); ++i) {
        // A high surrogate takes the next unit with it, so a pair is asked about as one character;
        // at the very end of the text it stands alone. The loop's own increment covers one unit,
        // hence length - 1 below.
        size_t length = IsHighSurrogate(units[i]) && i + 1 < units.size() ? 2 : 1;
        std::u16string character = units.substr(i, length);
        i += length - 1;
        // Repeats are skipped whether or not the font had the character, so each is queried and
        // listed once, in order of first appearance.
        if (std::find(seen.begin(), seen.end(), character) != seen.end()) continue;
        seen.push_back(character);
        // The library answers for a whole text; asked one character at a
        // time it says which ones.
        bool lacking = false;
        FontLibCreateTextByVector(key, KsString(character.c_str()), &lacking);
        if (!lacking) continue;
        std::string entry = "\"" + ToUtf8(character.c_str()) + "\" (" + CodePoint(character) + ")";
        // The font may have it: the library's 16-bit text reaches no glyph
        // beyond U+FFFF.
        if (length == 2) entry += " (beyond U+FFFF)";
        missing.push_back(entry);
    }
    return missing;
}

void CheckCharacters(const KsFontKey& key, const std::string& utf8, bool strict) {
    std::vector<std::string> missing = MissingCharacters(key, utf8);
    if (missing.empty()) return;
    std::string list;
    for (const std::string& character : missing) list += (list.empty() ? "" : ", ") + character;
    std::string message =
        (missing.size() == 1 ? "character " + list + " is" : "characters " + list + " are") + " not in \"" +
        ToUtf8(key.GetFontFamilyName()) + "\"";
    // Throwing here skips the warning, and callers that check before drawing leave no output
    // behind.
    if (strict) throw ToolError(message, kExitMissingCharacter);
    PrintWarning(message + " (the font's missing-glyph box stands in; --strict makes this an error)");
}
