// SPDX-License-Identifier: MIT
// KsString: the reference-counted UTF-16 string shared with the host.
//
//   A KsString is one pointer to a shared KsStringData record.  Copying
//   shares the record (no characters are copied); every change builds a new
//   record or first detaches with MakeUnique, so a KsString behaves as a
//   value.  Lengths and indices count 16-bit code units.  The counts are
//   not atomic: strings are used on the host's one thread.
//
//   Two empty forms exist, both of length 0: no buffer (default
//   construction, a null text) and the empty text.  IsEmpty is true for
//   both.  A string the library returns by reference (the default font
//   name, a family name) belongs to the manager: copy it to keep it.
#ifndef KSFONTMGR_KS_STRING_H
#define KSFONTMGR_KS_STRING_H

#include <cstdint>

#include "export.h"
#include "ks_char.h"

namespace Qorm {
class TStr;
}

// The record behind every KsString. Host and library both create and free
// these records (C heap: malloc and free), so the layout is fixed.
struct KsStringData {
    KsChar16* text;  // zero-terminated UTF-16, or null
    uint32_t refs;   // handles sharing this record (not atomic)
    uint32_t unused;
};
static_assert(sizeof(KsStringData) == 16, "KsStringData is shared with the host");

class KSFONTMGR_API KsString {
public:
    // No buffer.
    KsString();
    // A private copy of `text`; null gives no buffer.
    KsString(const KsChar16* text);
    // Narrow text is UTF-8; malformed sequences become U+FFFD.
    KsString(const char* text);
    // The library's own UTF-8 strings; not part of the host interface.
    KSFONTMGR_LOCAL explicit KsString(const Qorm::TStr& text);
    KsString(const KsString& other);
    KsString& operator=(const KsString& other);
    ~KsString();

    unsigned Length() const;
    // The text pointer itself; null for a string without buffer.
    const KsChar16* Data() const;
    // Writable buffer; call MakeUnique first.
    KsChar16* Buffer();
    // True when there is no buffer or the text has zero length.
    bool IsEmpty() const;

    // Three-way comparisons (-1, 0, +1) by code unit value; a null text
    // sorts after all others.  CompareNoCase upper-cases both sides unit by
    // unit with the C library's towupper in the host's locale, and neither
    // operand changes.
    int Compare(const KsChar16* other) const;
    int CompareNoCase(const KsChar16* other) const;
    // Index of the first occurrence of `needle`, or -1 (always -1 for an
    // empty text; an empty needle is found at 0).
    int Find(const KsChar16* needle) const;

    // The first or last n units.  Left: n above the length shares this
    // string, n <= 0 gives the empty text.  Right: n at or above the length
    // shares, n < 0 gives the empty text.
    KsString Left(int n) const;
    KsString Right(int n) const;
    // Lower-cases in place (towlower per unit), after MakeUnique.
    void MakeLower();
    // Removes trailing characters of `set`, or white space when set is null.
    void TrimRight(const KsChar16* set = nullptr);
    // Appends exactly `count` units of `text` (count >= 0).
    void Append(const KsChar16* text, int count);
    // Becomes the empty text; other handles keep theirs.
    void Empty();
    // Gives this handle a buffer of its own when it shares one.
    void MakeUnique();

    // Number of handles sharing this string's record.
    uint32_t ShareCount() const;

private:
    explicit KsString(KsStringData* record);
    void Release();

    KsStringData* d_;
};
static_assert(sizeof(KsString) == 8, "KsString is one pointer");

#endif
