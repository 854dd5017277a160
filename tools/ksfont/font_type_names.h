// SPDX-License-Identifier: MIT
// Short names of the font types, for output and for --type.
#ifndef KSFONT_FONT_TYPE_NAMES_H
#define KSFONT_FONT_TYPE_NAMES_H

#include <string>

#include "ksfontmgr/font_types.h"

const char* FontTypeName(EFontType type);

// A name from FontTypeName or a number from -1 to 9; ToolError otherwise.
EFontType ParseFontType(const std::string& text);

#endif
