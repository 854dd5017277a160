// SPDX-License-Identifier: MIT
// TString: UTF-8 text with cached 16-bit forms, converted once each.
#ifndef KSFONTMGR_CORE_TSTRING_H
#define KSFONTMGR_CORE_TSTRING_H

#include <cstddef>
#include <cstdint>

namespace Qorm {

// One cached 16-bit form of a TStr.
class TConvertedString {
public:
    enum Kind : uint32_t { kUcs2 = 0, kWide = 1 };

    TConvertedString(Kind kind, char16_t* data) : kind(kind), data(data) {}
    ~TConvertedString();
    TConvertedString(const TConvertedString&) = delete;
    TConvertedString& operator=(const TConvertedString&) = delete;

    Kind kind;
    char16_t* data;  // owned, C heap
    TConvertedString* next = nullptr;
};

class TStr {
public:
    TStr() = default;
    virtual ~TStr();
    TStr(const TStr&) = delete;
    TStr& operator=(const TStr& other);

    size_t Length() const;
    bool IsEmpty() const;
    const char* Text() const { return text_; }

    // The UCS-2 form (strict system conversion) and the wide form
    // (Utf8Decode); null for a null or unconvertible text.
    const char16_t* GetUcs2() const;
    const char16_t* GetWide() const;

protected:
    void DropForms();
    void Reserve(size_t bytes);
    const char16_t* CachedForm(TConvertedString::Kind kind) const;
    // The cached form of `kind`, computed by `convert` and kept on first use.
    const char16_t* Form(TConvertedString::Kind kind, char16_t* (*convert)(const char*)) const;

    char* text_ = nullptr;
    uint64_t capacity_ = 0;
    mutable TConvertedString* forms_ = nullptr;
};

class TString : public TStr {
public:
    TString() = default;
    TString(const TStr& other);
    TString(const TString& other);
    // UCS-2 input (kind 0 form) and wide input (kind 1 form); the input itself
    // becomes the cached form.
    explicit TString(const unsigned short* text);
    explicit TString(const char16_t* text);
    explicit TString(const char* utf8);
    ~TString() override;
    TString& operator=(const TString& other);
    TString& operator=(const TStr& other);
};

// 16-bit units up to the first zero -> UTF-8 (C heap, caller frees); null on
// a lone surrogate or allocation failure.
char* Utf8Encode(const char16_t* text);
// UTF-8 -> 16-bit units with surrogate pairs (C heap, caller frees); null on
// malformed input or a value above 0x10FFFF.
char16_t* Utf8Decode(const char* text);

}  // namespace Qorm

#endif
