// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "core/tstring.h"
#include "ksfontmgr/ks_string.h"

namespace {

using Qorm::TStr;
using Qorm::TString;

// Checks the conversions between UTF-16 and UTF-8, and how TString keeps converted forms next to
// its narrow text. The converters return storage to be released with free, or null when the input
// cannot be converted; two helpers take over that storage and turn null into a marker text, so
// that tables can compare plain values. The TString tests compare pointers as well as text,
// because identity shows whether a form was cached, converted again or copied. They also cover
// what assignment keeps and what it drops.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

std::string Encoded(const char16_t* text) {
    std::unique_ptr<char, FreeDeleter> out(Qorm::Utf8Encode(text));
    return out ? std::string(out.get()) : std::string("<null>");
}

std::u16string Decoded(const char* text) {
    std::unique_ptr<char16_t, FreeDeleter> out(Qorm::Utf8Decode(text));
    return out ? std::u16string(out.get()) : std::u16string(u"<null>");
}

TEST(Utf8Encode, CodePointsAndSurrogates) {
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"", ""},
        {u"A", "A"},
        {u"\u00E9", "\xC3\xA9"},
        {u"\u20AC", "\xE2\x82\xAC"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::u16string(1, char16_t(0xDC00)), "<null>"},                 // lone low
        {std::u16string(1, char16_t(0xD800)), "<null>"},                 // high at the end
        {std::u16string{char16_t(0xD83D), u'a'}, "<null>"},              // high, no low
        {std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "<null>"},  // reversed
    };
    // One unpaired surrogate fails the whole conversion; no partial text is returned, not even for
    // the valid units next to it.
    for (const Case& c : cases) EXPECT_EQ(c.expected, Encoded(c.text.c_str())) << int(&c - cases);
}

// 300 units become 900 bytes, three for each unit, so an output buffer sized by the input's length
// would be far too small and has to grow on the way.
TEST(Utf8Encode, LongTextCrossesGrowthSteps) {
    std::u16string text(300, u'\u20AC');
    std::string expected;
    for (int i = 0; i < 300; ++i) expected += "\xE2\x82\xAC";
    EXPECT_EQ(expected, Encoded(text.c_str()));
}

TEST(Utf8Decode, SequencesAndFailures) {
    struct Case {
        const char* bytes;
        std::u16string expected;
    };
    // The decoder is laxer than the encoder: ED A0 80 decodes to the lone surrogate 0xD800, which
    // Utf8Encode would refuse, so a round trip can fail. The upper limit does apply: F4 90 80 80
    // works out to 0x110000 and F8 88 80 80 80 to 0x200000, both above 0x10FFFF.
    const Case cases[] = {
        {"", u""},
        {"abc", u"abc"},
        {"\xC3\xA9", u"\u00E9"},
        {"\xF0\x9F\x98\x80", u"\U0001F600"},
        {"\xC0\x81", u"\u0001"},                                // overlong, accepted
        {"\xED\xA0\x80", std::u16string(1, char16_t(0xD800))},  // encoded surrogate, accepted
        {"\xC3\x28", u"<null>"},                                // bad continuation
        {"\xE2\x82", u"<null>"},                                // cut off at the end
        {"\x80", u"<null>"},                                    // continuation as lead
        {"\xFE\x80\x80\x80\x80\x80\x80", u"<null>"},            // no such lead
        {"\xF4\x90\x80\x80", u"<null>"},                        // above 0x10FFFF
        {"\xF8\x88\x80\x80\x80", u"<null>"},                    // five bytes, too large
    };
    for (const Case& c : cases) EXPECT_EQ(c.expected, Decoded(c.bytes)) << int(&c - cases);
}

// Each four-byte sequence yields two units, 400 in all. The growth check has to leave room for
// both halves of a pair, not just for one.
TEST(Utf8Decode, LongTextWithPairsCrossesGrowthSteps) {
    std::string text;
    std::u16string expected;
    for (int i = 0; i < 200; ++i) {
        text += "\xF0\x9F\x98\x80";
        expected += u"\U0001F600";
    }
    EXPECT_EQ(expected, Decoded(text.c_str()));
}

TEST(TStringForms, WideInputIsTheCachedWideForm) {
    const char16_t input[] = u"Gr\u00FC\u00DF";
    TString s(input);
    ASSERT_STREQ("Gr\xC3\xBC\xC3\x9F", s.Text());
    const char16_t* wide = s.GetWide();
    ASSERT_NE(nullptr, wide);
    EXPECT_NE(input, wide) << "a private copy";
    EXPECT_EQ(std::u16string(input), std::u16string(wide));

    const char16_t* ucs2 = s.GetUcs2();
    ASSERT_NE(nullptr, ucs2);
    EXPECT_NE(wide, ucs2) << "the UCS-2 form is converted from the UTF-8 text";
    EXPECT_EQ(ucs2, s.GetUcs2()) << "converted once";
    // Creating the UCS-2 form must leave the wide form in place, so a pointer obtained earlier
    // stays valid.
    EXPECT_EQ(wide, s.GetWide());
}

TEST(TStringForms, Ucs2InputIsTheCachedUcs2Form) {
    // unsigned short is a type distinct from char16_t and selects another constructor, which fills
    // the UCS-2 cache instead of the wide one.
    const unsigned short input[] = {'a', 'b', 0};
    TString s(input);
    const char16_t* ucs2 = s.GetUcs2();
    EXPECT_EQ(u"ab", std::u16string(ucs2));
    EXPECT_EQ(ucs2, s.GetUcs2());
    EXPECT_NE(ucs2, s.GetWide());
}

// When the conversion to UTF-8 fails, the given wide text is not kept as a form either: all three
// accessors return null.
TEST(TStringForms, LoneSurrogateGivesNullText) {
    const char16_t input[] = {char16_t(0xDC00), 0};
    TString s(input);
    EXPECT_EQ(nullptr, s.Text());
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(nullptr, s.GetUcs2());
    EXPECT_EQ(nullptr, s.GetWide());
}

// The bytes are stored unchecked, so a string that is not empty can still have no forms. Callers
// must test the returned pointer and not rely on IsEmpty.
TEST(TStringForms, InvalidUtf8HasNoForms) {
    TString s("\xC3\x28");
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_EQ(nullptr, s.GetUcs2());
    EXPECT_EQ(nullptr, s.GetWide());
    EXPECT_EQ(nullptr, s.GetUcs2()) << "a later call tries again and fails again";
}

// Null input stays null in each form asked for, with length 0. Empty input has a buffer and an
// empty form, though both may be treated as having no text.
TEST(TStringForms, NullAndEmptyInputs) {
    TString none(static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(nullptr, none.Text());
    EXPECT_EQ(nullptr, none.GetWide());
    EXPECT_EQ(0u, none.Length());

    TString empty(u"");
    ASSERT_NE(nullptr, empty.Text());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(u"", std::u16string(empty.GetUcs2()));
}

// The copy owns its bytes and starts without cached forms, so its pointers do not depend on how
// long the source lives.
TEST(TStringCopy, CopiesBytesButNoForms) {
    TString source(u"abc");
    const char16_t* sourceWide = source.GetWide();
    TString copy(source);
    EXPECT_STREQ("abc", copy.Text());
    EXPECT_NE(source.Text(), copy.Text());
    const char16_t* copyWide = copy.GetWide();
    EXPECT_NE(sourceWide, copyWide) << "the copy converts for itself";
    EXPECT_EQ(u"abc", std::u16string(copyWide));
}

TEST(TStringAssign, DropsFormsAndKeepsReservedBuffer) {
    TString target("longer text");  // reserved by the object itself
    const char16_t* oldWide = target.GetWide();
    ASSERT_NE(nullptr, oldWide);
    TString shorter("ab");
    // The old forms must go along with the old text, or GetWide would still return "longer text".
    // The pointer in oldWide must not be followed after this.
    target = shorter;
    EXPECT_STREQ("ab", target.Text());
    EXPECT_EQ(u"ab", std::u16string(target.GetWide()));

    TString none;
    TString reserved("keep");
    reserved.GetWide();
    // Assigning absent text has two outcomes. A buffer the object reserved itself stays, text
    // included, so the result is still "keep"; a buffer that came from a conversion is freed and
    // the text becomes null.
    reserved = none;
    EXPECT_STREQ("keep", reserved.Text()) << "a reserved buffer stays";

    TString converted(u"conv");  // text from a conversion: capacity 0
    converted = none;
    EXPECT_EQ(nullptr, converted.Text()) << "a converted buffer is freed";
}

TEST(TStringAssign, GrowsIntoLargerText) {
    // Text that came from a conversion has no reserved capacity, so the longer text needs a new
    // buffer.
    TString target(u"a");
    TString longer("a much longer text than before");
    target = longer;
    EXPECT_STREQ(longer.Text(), target.Text());
    TString& self = target;
    // Self-assignment has to leave the text alone, as freeing the target would free the source.
    target = self;
    EXPECT_STREQ(longer.Text(), target.Text());
}

// The KsString gets its own buffer, so it does not depend on the wide form cached inside name. A
// TString without text gives a KsString without text, not an empty one.
TEST(TStringToKsString, CopiesTheWideForm) {
    TString name(u"Arial");
    KsString s(name);
    EXPECT_EQ(0, s.Compare(u"Arial"));
    EXPECT_NE(name.GetWide(), s.Data());
    EXPECT_EQ(nullptr, KsString(TString()).Data());
}

}  // namespace
