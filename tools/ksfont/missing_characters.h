// SPDX-License-Identifier: MIT
// Characters of a text that the font of a key does not have: a warning, or
// under --strict an error with its own exit status.
#ifndef KSFONT_MISSING_CHARACTERS_H
#define KSFONT_MISSING_CHARACTERS_H

#include <string>
#include <vector>

#include "ksfontmgr/font_key.h"

namespace CLI {
class App;
}

// --strict, for the commands that draw or measure a text.
void AddStrictOption(CLI::App& command, bool& strict);

// --fallback, for the commands that draw a text.
void AddFallbackOption(CLI::App& command, bool& fallback);

// Turns the coverage fallback on and says on standard error which families
// stand in for the characters of `utf8` that the key's face lacks.
void UseFallback(const KsFontKey& key, const std::string& utf8);

// Each character of `utf8` that the key's vector font lacks, once, in the
// order of the text (as UTF-8).
std::vector<std::string> MissingCharacters(const KsFontKey& key, const std::string& utf8);

// Warns on standard error about the missing characters; with `strict`
// throws ToolError (kExitMissingCharacter) instead, before anything is
// drawn or written.
void CheckCharacters(const KsFontKey& key, const std::string& utf8, bool strict);

#endif
