// SPDX-License-Identifier: MIT
// KsChar16: the UTF-16 code unit of the interface's text.
//
//   wchar_t for hosts of KSFONTMGR.dll, which pass L"..." as the Windows
//   calls take it; char16_t elsewhere, where wchar_t has 32 bits.  Both are
//   16-bit units passed alike; the library itself works on char16_t on every
//   system, and the DLL exports each function that takes text under the name
//   a host's compiler gives it (docs/porting.md).  KS_TEXT("Arial") writes a
//   literal of the interface's type on either system.
#ifndef KSFONTMGR_KS_CHAR_H
#define KSFONTMGR_KS_CHAR_H

#if defined(_WIN32) && !defined(KSFONTMGR_BUILDING) && !defined(KSFONTMGR_STATIC)
typedef wchar_t KsChar16;
#define KS_TEXT_LITERAL_(text) L##text
#else
typedef char16_t KsChar16;
#define KS_TEXT_LITERAL_(text) u##text
#endif
#define KS_TEXT(text) KS_TEXT_LITERAL_(text)

static_assert(sizeof(KsChar16) == 2, "the interface's text is UTF-16");

#endif
