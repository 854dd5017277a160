// KsString: the reference-counted UTF-16 string shared with the host.
#ifndef KSFONTMGR_KS_STRING_H
#define KSFONTMGR_KS_STRING_H

#include <cstdint>

#include "export.h"

namespace Qorm {
class TStr;
}

// The record behind every KsString. Host and library both create and free
// these records (C heap: malloc and free), so the layout is fixed.
struct KsStringData {
    char16_t* text;  // zero-terminated UTF-16, or null
    uint32_t refs;   // handles sharing this record (not atomic)
    uint32_t unused;
};
static_assert(sizeof(KsStringData) == 16, "KsStringData is shared with the host");

class KSFONTMGR_API KsString {
public:
    KsString();
    KsString(const char16_t* text);
    // Narrow text is UTF-8; malformed sequences become U+FFFD.
    KsString(const char* text);
    // The library's own UTF-8 strings; not part of the host interface.
    KSFONTMGR_LOCAL explicit KsString(const Qorm::TStr& text);
    KsString(const KsString& other);
    KsString& operator=(const KsString& other);
    ~KsString();

    unsigned Length() const;
    // The text pointer itself; null for a string without buffer.
    const char16_t* Data() const;
    // Writable buffer; call MakeUnique first.
    char16_t* Buffer();
    // True when there is no buffer or the text has zero length.
    bool IsEmpty() const;

    // Three-way comparisons (-1, 0, +1); a null text sorts after all others.
    int Compare(const char16_t* other) const;
    int CompareNoCase(const char16_t* other) const;
    int Find(const char16_t* needle) const;

    KsString Left(int n) const;
    KsString Right(int n) const;
    void MakeLower();
    // Removes trailing characters of `set`, or white space when set is null.
    void TrimRight(const char16_t* set = nullptr);
    // Appends exactly `count` units of `text` (count >= 0).
    void Append(const char16_t* text, int count);
    void Empty();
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
