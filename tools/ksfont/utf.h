// SPDX-License-Identifier: MIT
// UTF-8 on the command line and in files, UTF-16 in the library's strings.
#ifndef KSFONT_UTF_H
#define KSFONT_UTF_H

#include <string>

#include "ksfontmgr/ks_char.h"
#include "ksfontmgr/ks_string.h"

// Text in the interface's units (wchar_t on Windows, char16_t elsewhere).
using KsText = std::basic_string<KsChar16>;

std::string ToUtf8(const KsChar16* text);
std::string ToUtf8(const KsString& text);

// The one character of `utf8` as a UTF-16 unit; throws ToolError when the
// text is not exactly one character of the Basic Multilingual Plane.
KsChar16 SingleUnit(const std::string& utf8);

#endif
