// SPDX-License-Identifier: MIT
// UTF-8 on the command line and in files, UTF-16 in the library's strings.
#ifndef KSFONT_UTF_H
#define KSFONT_UTF_H

#include <string>

#include "ksfontmgr/ks_string.h"

std::string ToUtf8(const char16_t* text);
std::string ToUtf8(const KsString& text);

// The one character of `utf8` as a UTF-16 unit; throws ToolError when the
// text is not exactly one character of the Basic Multilingual Plane.
char16_t SingleUnit(const std::string& utf8);

#endif
