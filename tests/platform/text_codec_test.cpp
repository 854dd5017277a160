// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "platform/text_codec.h"

using namespace ks::platform;

namespace {

// Each input is decoded twice into the same string, first strictly and then leniently, so the
// second call also shows that earlier contents are replaced and not added to.
TEST(Utf8ToUtf16Test, StrictRejectsAsAWholeLenientReplaces) {
    struct Case {
        // A std::string carries its length, so the row with an embedded NUL is passed as three
        // bytes instead of ending after "a".
        std::string bytes;
        bool valid;
        std::u16string lenient;
    };
    const Case cases[] = {
        {"abc", true, u"abc"},
        {"\xC3\xA9\xF0\x9F\x98\x80", true, u"\u00E9\U0001F600"},
        {std::string("a\0b", 3), true, std::u16string(u"a\0b", 3)},
        {"a\xC3", false, u"a\uFFFD"},                              // cut off
        {"\xC0\x81", false, u"\uFFFD\uFFFD"},                      // overlong
        {"\xED\xA0\x80", false, u"\uFFFD\uFFFD\uFFFD"},            // encoded surrogate
        {"\xF4\x90\x80\x80", false, u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\x80z", false, u"\uFFFDz"},
    };
    for (const Case& c : cases) {
        // Text left from before must not survive a refusal: a strict failure empties the output
        // instead of leaving "stale" or a partly decoded prefix.
        std::u16string out = u"stale";
        EXPECT_EQ(c.valid, ks::platform::Utf8ToUtf16(c.bytes.data(), c.bytes.size(), true, out));
        if (!c.valid) {
            EXPECT_TRUE(out.empty());
        }
        // The lenient form succeeds even on malformed bytes.
        EXPECT_TRUE(ks::platform::Utf8ToUtf16(c.bytes.data(), c.bytes.size(), false, out));
        EXPECT_EQ(c.lenient, out) << int(&c - cases);
    }
}

// Order matters for surrogates: 0xDC00 followed by 0xD800 is no pair, so each becomes its own EF
// BF BD, while the proper pair of U+1F600 becomes one sequence of four bytes.
TEST(Utf16ToUtf8Test, UnpairedSurrogatesBecomeReplacement) {
    struct Case {
        std::u16string text;
        std::string expected;
    };
    const Case cases[] = {
        {u"Grüß", "Gr\xC3\xBC\xC3\x9F"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::u16string(1, char16_t(0xD800)), "\xEF\xBF\xBD"},
        {std::u16string{char16_t(0xDC00), char16_t(0xD800), u'a'},
         "\xEF\xBF\xBD\xEF\xBF\xBD"
         "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ks::platform::Utf16ToUtf8(c.text.data(), c.text.size())) << int(&c - cases);
    EXPECT_EQ("", ks::platform::Utf16ToUtf8(nullptr));
}

}  // namespace
