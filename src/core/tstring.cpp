// SPDX-License-Identifier: MIT
#include "core/tstring.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "platform/text_codec.h"

namespace Qorm {
namespace {

// Holds a zero-terminated UTF-8 text and converts it to 16-bit units on request, keeping each
// successful result in a linked list. GetUcs2 and GetWide both go through Form, which searches
// that list first and otherwise runs the converter it was given. Assigning from another string
// drops the list, which ends the life of the pointers handed out from it. Text and unit buffers
// come from the C heap but list nodes from new, so the two are released differently. The
// converters report failure as null, while copying text throws std::bad_alloc.
char16_t* CopyUnits(const char16_t* text) {
    size_t n = std::char_traits<char16_t>::length(text);
    auto* copy = static_cast<char16_t*>(std::malloc((n + 1) * sizeof(char16_t)));
    if (!copy) throw std::bad_alloc();
    std::memcpy(copy, text, (n + 1) * sizeof(char16_t));
    return copy;
}

// The strict conversion that stands in for MultiByteToWideChar with
// MB_ERR_INVALID_CHARS: invalid UTF-8 yields nothing.
char16_t* SystemUtf8ToUcs2(const char* text) {
    std::u16string wide;
    if (!ks::platform::Utf8ToUtf16(text, std::strlen(text), true, wide)) return nullptr;
    // The extra zeroed unit is the terminator, so an empty text gives a one-unit buffer and null
    // is left to mean failure.
    auto* out = static_cast<char16_t*>(std::calloc(wide.size() + 1, sizeof(char16_t)));
    if (!out) return nullptr;
    std::memcpy(out, wide.data(), wide.size() * sizeof(char16_t));
    return out;
}

// Grows `buffer` by `step` elements when fewer than `needed` remain free.
template <class T>
bool EnsureRoom(T*& buffer, size_t& capacity, size_t used, size_t needed, size_t step) {
    // `used` must not exceed `capacity`, or the unsigned difference wraps. Growth adds a single
    // step, so `step` must be at least `needed`: with 256 units, 255 used and 2 needed, one is
    // free and the buffer grows to 512.
    if (capacity - used >= needed) return true;
    T* grown = static_cast<T*>(std::realloc(buffer, (capacity + step) * sizeof(T)));
    // A failed realloc leaves the old block allocated and `buffer` still pointing to it, so the
    // caller must free it.
    if (!grown) return false;
    buffer = grown;
    capacity += step;
    return true;
}

template <class T>
T* ShrinkAndTerminate(T* buffer, size_t used) {
    // EnsureRoom keeps no place for the terminator, so this call may grow the block: 256 units in
    // a full buffer of 256 need 257.
    T* shrunk = static_cast<T*>(std::realloc(buffer, (used + 1) * sizeof(T)));
    if (!shrunk) {
        std::free(buffer);
        return nullptr;
    }
    shrunk[used] = 0;
    return shrunk;
}

}  // namespace

TConvertedString::~TConvertedString() { std::free(data); }

TStr::~TStr() {
    DropForms();
    std::free(text_);
}

void TStr::DropForms() {
    while (forms_) {
        TConvertedString* next = forms_->next;
        delete forms_;
        forms_ = next;
    }
}

void TStr::Reserve(size_t bytes) {
    if (bytes <= capacity_) return;
    // Allocating before text_ is touched leaves the object unchanged if this throws.
    char* fresh = static_cast<char*>(std::malloc(bytes));
    if (!fresh) throw std::bad_alloc();
    if (text_) {
        std::strcpy(fresh, text_);
        std::free(text_);
    } else {
        fresh[0] = 0;
    }
    text_ = fresh;
    capacity_ = bytes;
}

TStr& TStr::operator=(const TStr& other) {
    if (this == &other) return *this;
    size_t n = other.text_ ? std::strlen(other.text_) : 0;
    // Freeing a buffer too small for n bytes and the terminator spares Reserve from copying text
    // that is about to be overwritten. The 16-bit constructors leave capacity_ at 0, so their text
    // is replaced here even when n is 0.
    if (text_ && n >= capacity_) {
        std::free(text_);
        text_ = nullptr;
        capacity_ = 0;
    }
    // The forms describe the old text; if they stayed, Form would return them for the new one.
    DropForms();
    if (!other.text_) return *this;
    Reserve(n + 1);
    std::memcpy(text_, other.text_, n + 1);
    return *this;
}

size_t TStr::Length() const { return text_ ? std::strlen(text_) : 0; }

bool TStr::IsEmpty() const { return !text_ || text_[0] == 0; }

const char16_t* TStr::CachedForm(TConvertedString::Kind kind) const {
    for (TConvertedString* f = forms_; f; f = f->next)
        if (f->kind == kind && f->data) return f->data;
    return nullptr;
}

static void AppendForm(TConvertedString*& head, TConvertedString* form) {
    TConvertedString** tail = &head;
    while (*tail) tail = &(*tail)->next;
    *tail = form;
}

// The list owns the returned units. A failed conversion is not remembered, so the next call tries
// again.
const char16_t* TStr::Form(TConvertedString::Kind kind, char16_t* (*convert)(const char*)) const {
    if (!text_) return nullptr;
    if (const char16_t* cached = CachedForm(kind)) return cached;
    char16_t* data = convert(text_);
    if (!data) return nullptr;
    // Until a node holds `data` nothing owns it, so it must be freed here if new throws.
    try {
        AppendForm(forms_, new TConvertedString(kind, data));
    } catch (...) {
        std::free(data);
        throw;
    }
    return data;
}

const char16_t* TStr::GetUcs2() const { return Form(TConvertedString::kUcs2, &SystemUtf8ToUcs2); }

const char16_t* TStr::GetWide() const { return Form(TConvertedString::kWide, &Utf8Decode); }

// Cached forms are not copied; the new string converts again when asked.
TString::TString(const TStr& other) {
    if (!other.Text()) return;
    size_t n = std::strlen(other.Text()) + 1;
    text_ = static_cast<char*>(std::malloc(n));
    if (!text_) throw std::bad_alloc();
    std::memcpy(text_, other.Text(), n);
    capacity_ = n;
}

TString::TString(const TString& other) : TString(static_cast<const TStr&>(other)) {}

TString::TString(const unsigned short* text) {
    if (!text) return;
    const auto* units = reinterpret_cast<const char16_t*>(text);
    forms_ = new TConvertedString(TConvertedString::kUcs2, CopyUnits(units));
    // At a lone surrogate this gives null, and the string then counts as empty.
    text_ = Utf8Encode(units);
}

TString::TString(const char16_t* text) {
    if (!text) return;
    forms_ = new TConvertedString(TConvertedString::kWide, CopyUnits(text));
    text_ = Utf8Encode(text);
}

TString::TString(const char* utf8) {
    if (!utf8) return;
    size_t n = std::strlen(utf8) + 1;
    // Reserve also records the size, so a later text no longer than this one can reuse the buffer.
    Reserve(n);
    std::memcpy(text_, utf8, n);
}

TString::~TString() = default;

TString& TString::operator=(const TString& other) {
    TStr::operator=(other);
    return *this;
}

TString& TString::operator=(const TStr& other) {
    TStr::operator=(other);
    return *this;
}

namespace {

// Calls take(codePoint) for each code point of `text` up to its first zero;
// false, after the code points before it, at a lone surrogate.
template <class Take>
bool ForEachCodePoint(const char16_t* text, Take take) {
    for (size_t i = 0; text[i]; ++i) {
        uint32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDFFF) {
            const char16_t low = text[i + 1];
            // The first test rejects a low surrogate without a high one before it. At the end of
            // the text `low` is the terminator, which fails the range test, so the read at i + 1
            // stays inside the string.
            if (cp > 0xDBFF || low < 0xDC00 || low > 0xDFFF) return false;
            cp = ks::platform::CombineSurrogates(char16_t(cp), low);
            ++i;
        }
        take(cp);
    }
    return true;
}

}  // namespace

char* Utf8Encode(const char16_t* text) {
    // Measured first, so that the text takes one allocation of its size.
    size_t bytes = 0;
    char scratch[4];
    if (!ForEachCodePoint(text, [&](uint32_t cp) { bytes += ks::platform::EncodeUtf8(cp, scratch); }))
        return nullptr;
    auto* out = static_cast<char*>(std::malloc(bytes + 1));
    if (!out) return nullptr;
    size_t used = 0;
    // The result needs no check, because the measuring pass has already walked the same units to
    // the end.
    ForEachCodePoint(text, [&](uint32_t cp) { used += ks::platform::EncodeUtf8(cp, out + used); });
    out[used] = 0;
    return out;
}

char16_t* Utf8Decode(const char* text) {
    static const uint32_t kMasks[] = {0, 0, 0x7FF, 0xFFFF, 0x1FFFFF, 0x3FFFFFF, 0x7FFFFFFF};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    char16_t* out = nullptr;
    size_t capacity = 0, used = 0;
    for (size_t i = 0; bytes[i];) {
        unsigned char lead = bytes[i];
        uint32_t value;
        size_t length = 1;
        if (lead < 0x80) {
            value = lead;
        } else {
            while (length < 7 && (lead & (0x80 >> length))) ++length;
            // `length` is now the number of leading one bits, or 1 when there is just one. For the
            // bytes E4 BD A0 it is 3, the lead keeps 4, and the two following bytes make that
            // 0x13D and then 0x4F60.
            if (length == 1 || length > 6) {  // 10xxxxxx, or no zero bit
                std::free(out);
                return nullptr;
            }
            value = lead & (0x7F >> length);
            for (size_t k = 1; k < length; ++k) {
                unsigned char c = bytes[i + k];
                if ((c & 0xC0) != 0x80) {  // also catches the terminator
                    std::free(out);
                    return nullptr;
                }
                value = (value << 6) | (c & 0x3F);
            }
            value &= kMasks[length];
            if (value > 0x10FFFF) {
                std::free(out);
                return nullptr;
            }
        }
        i += length;
        if (!EnsureRoom(out, capacity, used, value > 0xFFFF ? 2 : 1, 256)) {
            std::free(out);
            return nullptr;
        }
        // OR is enough to add the surrogate bases, since each half fits in ten bits. For 0x1F600
        // the remainder is 0xF600, giving 0xD83D and 0xDE00.
        if (value > 0xFFFF) {
            out[used++] = char16_t(0xD800 | ((value - 0x10000) >> 10));
            out[used++] = char16_t(0xDC00 | ((value - 0x10000) & 0x3FF));
        } else {
            out[used++] = char16_t(value);
        }
    }
    // An empty text never enters the loop, and must still give an empty string rather than the
    // null of a failure.
    if (!out) {
        out = static_cast<char16_t*>(std::malloc(sizeof(char16_t)));
        if (!out) return nullptr;
        out[0] = 0;
        return out;
    }
    return ShrinkAndTerminate(out, used);
}

}  // namespace Qorm
