// SPDX-License-Identifier: MIT
#include "ksfontmgr/ks_string.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "core/tstring.h"
#include "platform/char_class.h"
#include "platform/text_codec.h"

namespace {

// Implements string handles over a counted record on the C heap that owns one zero-terminated
// UTF-16 buffer. Constructors from text start a record at count 1, copies raise the count, and
// Release lowers it and frees buffer and record at zero. Changes of length build a complete new
// record before the handle lets go of the old one, while MakeLower detaches first and then edits
// in place. No length is stored, so Length scans to the terminator each time. Release leaves d_
// null, and since the other methods dereference d_ unchecked, a caller that keeps the handle must
// set it again at once.
const char16_t kEmptyText[] = u"";

// Records and buffers live on the C heap, which the host shares.
KsStringData* NewRecord(char16_t* text) {
    auto* d = static_cast<KsStringData*>(std::malloc(sizeof(KsStringData)));
    if (!d) {
        // The record takes ownership of the buffer, so a failed allocation must free it here or
        // CopyRecord would leak it.
        std::free(text);
        throw std::bad_alloc();
    }
    d->text = text;
    d->refs = 1;
    d->unused = 0;
    return d;
}

// The count excludes the terminator: 3 units allocate 8 bytes. Only the terminator is written; the
// caller fills the rest.
char16_t* NewBuffer(size_t units) {
    auto* p = static_cast<char16_t*>(std::malloc((units + 1) * sizeof(char16_t)));
    if (!p) throw std::bad_alloc();
    p[units] = 0;
    return p;
}

KsStringData* CopyRecord(const char16_t* text, size_t units) {
    char16_t* buffer = NewBuffer(units);
    if (units) std::memcpy(buffer, text, units * sizeof(char16_t));
    return NewRecord(buffer);
}

// Pairwise unsigned comparison up to the first terminator; -1, 0 or +1.
int CompareUnits(const char16_t* a, const char16_t* b, char16_t (*map)(char16_t)) {
    for (;; ++a, ++b) {
        char16_t x = map ? map(*a) : *a;
        char16_t y = map ? map(*b) : *b;
        // A proper prefix sorts first: for "ab" against "abc" the third step compares 0 with 'c'
        // and gives -1.
        if (x != y) return x < y ? -1 : 1;
        if (x == 0) return 0;
    }
}

}  // namespace

KsString::KsString() : d_(NewRecord(nullptr)) {}

KsString::KsString(const char16_t* text)
    : d_(text ? CopyRecord(text, std::char_traits<char16_t>::length(text)) : NewRecord(nullptr)) {}

KsString::KsString(const char* text) : d_(nullptr) {
    if (!text) {
        d_ = NewRecord(nullptr);
        return;
    }
    std::u16string wide;
    ks::platform::Utf8ToUtf16(text, std::strlen(text), false, wide);
    d_ = CopyRecord(wide.data(), wide.size());
}

KsString::KsString(const Qorm::TStr& text) : KsString(text.GetWide()) {}

KsString::KsString(KsStringData* record) : d_(record) {}

KsString::KsString(const KsString& other) : d_(other.d_) { ++d_->refs; }

KsString& KsString::operator=(const KsString& other) {
    // Taken before the release, which clears d_ (other may be *this).
    KsStringData* shared = other.d_;
    // On self-assignment a count of 1 goes to 2 and back to 1, so the record survives the Release.
    ++shared->refs;
    Release();
    d_ = shared;
    return *this;
}

KsString::~KsString() { Release(); }

void KsString::Release() {
    if (--d_->refs == 0) {
        std::free(d_->text);
        std::free(d_);
    }
    d_ = nullptr;
}

unsigned KsString::Length() const {
    return d_->text ? unsigned(std::char_traits<char16_t>::length(d_->text)) : 0;
}

const char16_t* KsString::Data() const { return d_->text; }

char16_t* KsString::Buffer() { return d_->text; }

bool KsString::IsEmpty() const { return !d_->text || d_->text[0] == 0; }

uint32_t KsString::ShareCount() const { return d_->refs; }

int KsString::Compare(const char16_t* other) const {
    // Equal pointers cover two null texts as well as a shared buffer, so the null checks below see
    // at most one null.
    if (d_->text == other) return 0;
    if (!d_->text) return 1;
    if (!other) return -1;
    return CompareUnits(d_->text, other, nullptr);
}

int KsString::CompareNoCase(const char16_t* other) const {
    if (d_->text == other) return 0;
    if (!d_->text) return 1;
    if (!other) return -1;
    // Mapping unit by unit gives the result of comparing upper-cased copies
    // without making them.
    return CompareUnits(d_->text, other, &ks::platform::ToUpperUnit);
}

int KsString::Find(const char16_t* needle) const {
    if (!d_->text || d_->text[0] == 0) return -1;
    if (!needle || needle[0] == 0) return 0;
    std::u16string_view hay(d_->text);
    size_t at = hay.find(std::u16string_view(needle));
    return at == std::u16string_view::npos ? -1 : int(at);
}

KsString KsString::Left(int n) const {
    int len = int(Length());
    // For "abc", Left(4) shares the record but Left(3) copies it, whereas Right(3) shares.
    if (n > len) return *this;
    if (len >= 1 && n >= 1) return KsString(CopyRecord(d_->text, size_t(n)));
    return KsString(kEmptyText);
}

KsString KsString::Right(int n) const {
    int len = int(Length());
    if (n < 0) return KsString(kEmptyText);
    if (n >= len) return *this;
    return KsString(CopyRecord(d_->text + (len - n), size_t(n)));
}

void KsString::MakeUnique() {
    if (!d_->text || d_->refs == 1) return;
    // Copying before the count drops leaves this handle unchanged if the allocation throws.
    KsStringData* copy = CopyRecord(d_->text, std::char_traits<char16_t>::length(d_->text));
    --d_->refs;
    d_ = copy;
}

void KsString::MakeLower() {
    MakeUnique();
    if (!d_->text) return;
    for (char16_t* p = d_->text; *p; ++p) *p = ks::platform::ToLowerUnit(*p);
}

void KsString::TrimRight(const char16_t* set) {
    size_t len = Length();
    if (len == 0) return;
    auto trimmable = [set](char16_t c) {
        if (!set) return ks::platform::IsSpaceUnit(c);
        if (!set[0]) return false;
        for (const char16_t* s = set; *s; ++s)
            if (*s == c) return true;
        return false;
    };
    if (!trimmable(d_->text[len - 1])) return;
    // For "ab" followed by two spaces, keep starts at 3 and stops at 2.
    size_t keep = len - 1;
    while (keep > 0 && trimmable(d_->text[keep - 1])) --keep;
    if (keep == 0) {
        Empty();
        return;
    }
    *this = KsString(CopyRecord(d_->text, keep));
}

void KsString::Append(const char16_t* text, int count) {
    if (count <= 0) return;
    size_t len = Length();
    // The old buffer stays alive until both copies are done, so `text` may point into this same
    // string.
    char16_t* buffer = NewBuffer(len + size_t(count));
    if (len) std::memcpy(buffer, d_->text, len * sizeof(char16_t));
    std::memcpy(buffer + len, text, size_t(count) * sizeof(char16_t));
    KsStringData* fresh = NewRecord(buffer);
    Release();
    d_ = fresh;
}

void KsString::Empty() { *this = KsString(kEmptyText); }
