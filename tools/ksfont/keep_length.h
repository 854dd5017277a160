// SPDX-License-Identifier: MIT
// --keep-length: a stand-in for a missing CAD stroke font drawn and measured
// as long as the font's metrics say the text is.
#ifndef KSFONT_KEEP_LENGTH_H
#define KSFONT_KEEP_LENGTH_H

#include <string>

#include "ksfontmgr/font_key.h"
#include "ksfontmgr/font_length.h"

namespace CLI {
class App;
}

// --keep-length, for the commands that draw or measure a text.
void AddKeepLengthOption(CLI::App& command, bool& keepLength);

// A short English name of a reason ("applied", "out of bounds", ...).
const char* LengthFactorReasonName(EFontLengthFactor reason);

// Says on standard error which factor the key's vector text of `utf8` gets
// and why, for a key that carries one.
void ReportLengthFactor(const KsFontKey& key, const std::string& utf8);

#endif
