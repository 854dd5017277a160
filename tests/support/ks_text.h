// SPDX-License-Identifier: MIT
// The text of a KsString as a standard string, "" for a string without text,
// so that tests can compare and print it.
#ifndef KS_TEST_SUPPORT_KS_TEXT_H
#define KS_TEST_SUPPORT_KS_TEXT_H

#include <string>

#include "ksfontmgr/ks_string.h"
#include "platform/text_codec.h"

inline std::u16string Text(const KsString& s) { return s.Data() ? s.Data() : u""; }

// The text as UTF-8, for failure messages.
inline std::string Utf8(const KsString& s) { return ks::platform::Utf16ToUtf8(Text(s).c_str()); }

#endif
