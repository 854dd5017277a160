// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "ksfontmgr/ks_string.h"

namespace {

// A string whose record holds no text (default construction).
KsString NullText() { return KsString(); }

// Results are exactly -1, 0 or 1, not a distance. Absent text differs from empty text: it sorts
// after both u"" and u"abc", and equals just another absent text.
TEST(KsStringCompare, ExactOrderWithNullAfterEverything) {
    struct Case {
        KsString self;
        const char16_t* other;
        int expected;
    };
    const Case cases[] = {
        {NullText(), u"", 1},
        {NullText(), u"abc", 1},
        {KsString(u"abc"), nullptr, -1},
        {KsString(u""), nullptr, -1},
        {NullText(), nullptr, 0},
        {KsString(u"abd"), u"abc", 1},
        {KsString(u"ab"), u"abc", -1},
        {KsString(u"abc"), u"ab", 1},
        {KsString(u"abc"), u"abc", 0},
        {KsString(u"a"), u"B", 1},       // code unit order, not alphabetical
        {KsString(u"\xFFFF"), u"a", 1},  // units compare unsigned
        {KsString(u"Zebra"), u"zebra", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, c.self.Compare(c.other));
    }
}

TEST(KsStringCompare, SameBufferIsEqualWithoutReading) {
    KsString a(u"text");
    EXPECT_EQ(0, a.Compare(a.Data()));
    EXPECT_EQ(0, a.CompareNoCase(a.Data()));
}

// The '_' row fixes the direction of folding. Upper-casing compares 0x5F with 0x41 and gives 1,
// whereas lower-casing would compare it with 0x61 and give -1. The exact compares afterwards show
// that folding worked on copies and left both strings as they were.
TEST(KsStringCompare, NoCaseIgnoresCaseAndChangesNeither) {
    struct Case {
        const char16_t* a;
        const char16_t* b;
        int expected;
    };
    const Case cases[] = {
        {u"Arial", u"ARIAL", 0}, {u"aRiAl", u"arial", 0}, {u"Arial", u"Arial Black", -1},
        {u"b", u"A", 1},         {u"_", u"a", 1},  // both sides upper-cased: 0x5F against 0x41
    };
    for (const Case& c : cases) {
        KsString a(c.a);
        KsString b(c.b);
        EXPECT_EQ(c.expected, a.CompareNoCase(b.Data())) << "case " << int(&c - cases);
        EXPECT_EQ(0, a.Compare(c.a));
        EXPECT_EQ(0, b.Compare(c.b));
    }
    EXPECT_EQ(1, NullText().CompareNoCase(u"a"));
    EXPECT_EQ(-1, KsString(u"a").CompareNoCase(nullptr));
}

// An empty needle is found at 0 in "abc" but not in an empty string, so a text without units never
// reports a hit. A needle longer than the text gives -1 as well.
TEST(KsStringFind, FirstOccurrence) {
    EXPECT_EQ(-1, NullText().Find(u"a"));
    EXPECT_EQ(-1, KsString(u"").Find(u""));
    EXPECT_EQ(4, KsString(u"font(fnx)").Find(u"(fnx)"));
    EXPECT_EQ(0, KsString(u"abc").Find(u""));
    EXPECT_EQ(-1, KsString(u"abc").Find(u"abcd"));
    EXPECT_EQ(1, KsString(u"abab").Find(u"ba"));
}

// The two sides differ at the full length: Left(3) of "abc" makes a new record, and Left shares
// from 4 on, while Right(3) already shares. Callers must therefore not take equal text as a sign
// of a shared buffer.
TEST(KsStringSlices, LeftAndRight) {
    const KsString abc(u"abc");
    struct Case {
        bool left;
        int n;
        const char16_t* text;  // expected text
        bool shares;           // expected to share abc's record
    };
    const Case cases[] = {
        {true, 0, u"", false},    {true, -3, u"", false},   {true, 2, u"ab", false}, {true, 3, u"abc", false},
        {true, 5, u"abc", true},  {false, -1, u"", false},  {false, 0, u"", false},  {false, 2, u"bc", false},
        {false, 3, u"abc", true}, {false, 7, u"abc", true},
    };
    for (const Case& c : cases) {
        KsString part = c.left ? abc.Left(c.n) : abc.Right(c.n);
        SCOPED_TRACE((c.left ? "Left " : "Right ") + std::to_string(c.n));
        ASSERT_NE(nullptr, part.Data()) << "the empty text has a buffer";
        EXPECT_EQ(0, part.Compare(c.text));
        EXPECT_EQ(c.shares, part.Data() == abc.Data());
    }
}

// Left(5) hands out the same record and raises its count to 2. Left(3) has equal text in a record
// of its own, so it starts at 1 and leaves the first count alone.
TEST(KsStringSlices, SharingCountsReferences) {
    KsString abc(u"abc");
    KsString whole = abc.Left(5);
    EXPECT_EQ(2u, abc.ShareCount());
    KsString copy = abc.Left(3);
    EXPECT_EQ(1u, copy.ShareCount());
    EXPECT_EQ(2u, abc.ShareCount());
}

// Absent text has length 0, so Left(1) asks for more than there is and shares the null record. For
// 0 the sides part: Left(0) builds an empty text, while in Right the test against the length wins
// over the one for n <= 0.
TEST(KsStringSlices, NullTextSharesWhenLongerAsked) {
    KsString none;
    KsString left = none.Left(1);
    EXPECT_EQ(nullptr, left.Data());
    EXPECT_EQ(2u, none.ShareCount());
    EXPECT_NE(nullptr, none.Left(0).Data()) << "n <= 0 gives the empty text";
    EXPECT_EQ(nullptr, none.Right(0).Data()) << "n >= len shares";
}

// A null set stands for white space, and an empty set trims nothing. The set is a collection of
// units, not a suffix: "abxyx" with "xy" loses x, y and x in turn. Text that is trimmed away
// completely becomes empty, not absent.
TEST(KsStringTrim, TrimRight) {
    struct Case {
        const char16_t* text;
        const char16_t* set;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"a  ", nullptr, u"a"},  {u"   ", nullptr, u""},    {u" ", nullptr, u""},
        {u"a", nullptr, u"a"},    {u"a\t\n", nullptr, u"a"}, {u" a", nullptr, u" a"},
        {u"abxyx", u"xy", u"ab"}, {u"abxyx", u"", u"abxyx"}, {u"xyx", u"xy", u""},
    };
    for (const Case& c : cases) {
        KsString s(c.text);
        s.TrimRight(c.set);
        EXPECT_EQ(0, s.Compare(c.expected)) << "case " << int(&c - cases);
        EXPECT_NE(nullptr, s.Data());
    }
}

TEST(KsStringTrim, UntouchedAndSharedRecordsStay) {
    KsString a(u"a");
    const char16_t* before = a.Data();
    a.TrimRight();
    EXPECT_EQ(before, a.Data()) << "nothing to trim keeps the record";

    KsString padded(u"ab  ");
    // With a second handle on the record, trimming has to move to a new one; cutting in place
    // would shorten the text of both.
    KsString other = padded;
    padded.TrimRight();
    EXPECT_EQ(0, padded.Compare(u"ab"));
    EXPECT_EQ(0, other.Compare(u"ab  ")) << "other handles keep the old text";

    KsString none;
    none.TrimRight();
    EXPECT_EQ(nullptr, none.Data());
}

TEST(KsStringAppend, CopiesExactlyCountUnits) {
    KsString abc(u"abc");
    KsString other = abc;
    const char16_t* before = abc.Data();

    abc.Append(u"zz", 0);
    EXPECT_EQ(before, abc.Data()) << "count 0 keeps the record";
    // A null source is acceptable as long as the count is 0.
    abc.Append(nullptr, 0);
    EXPECT_EQ(before, abc.Data());

    // Two units of "def" are taken, giving "abcde". The record was shared, so the result goes into
    // a new one and both handles end with a count of 1.
    abc.Append(u"def", 2);
    EXPECT_EQ(0, abc.Compare(u"abcde"));
    EXPECT_EQ(1u, abc.ShareCount());
    EXPECT_EQ(0, other.Compare(u"abc"));
    EXPECT_EQ(1u, other.ShareCount());

    KsString none;
    none.Append(u"xy", 2);
    EXPECT_EQ(0, none.Compare(u"xy"));

    // Append copies by count and does not stop at a zero. Length measures up to the first zero and
    // reports 1, although three units and a closing terminator at index 3 are stored.
    const char16_t withZero[] = {u'p', 0, u'q'};
    KsString embedded;
    embedded.Append(withZero, 3);
    EXPECT_EQ(1u, embedded.Length()) << "the copied terminator ends the text";
    EXPECT_EQ(u'q', embedded.Data()[2]);
    EXPECT_EQ(0, embedded.Data()[3]);
}

TEST(KsStringValue, CopyOnWrite) {
    KsString a(u"AbC");
    KsString b = a;
    EXPECT_EQ(a.Data(), b.Data());
    EXPECT_EQ(2u, a.ShareCount());
    // Changing the case detaches first: a gets its own record, b keeps "AbC" and becomes the sole
    // holder of the old one.
    a.MakeLower();
    EXPECT_EQ(0, a.Compare(u"abc"));
    EXPECT_EQ(0, b.Compare(u"AbC"));
    EXPECT_EQ(1u, b.ShareCount());

    KsString c = b;
    // MakeUnique has to come before writing through Buffer(); otherwise the X would appear in b
    // too.
    c.MakeUnique();
    c.Buffer()[0] = u'X';
    EXPECT_EQ(0, b.Compare(u"AbC"));
    EXPECT_EQ(0, c.Compare(u"XbC"));

    KsString none;
    KsString noneCopy = none;
    none.MakeUnique();
    EXPECT_EQ(2u, none.ShareCount()) << "a record without text stays shared";
}

TEST(KsStringValue, AssignmentAndEmpty) {
    KsString a(u"abc");
    KsString& self = a;
    // Releasing the old record before taking the new one would destroy it here, as the two are the
    // same and the count is 1.
    a = self;
    EXPECT_EQ(1u, a.ShareCount());
    EXPECT_EQ(0, a.Compare(u"abc"));

    KsString b(u"x");
    b = a;
    EXPECT_EQ(a.Data(), b.Data());
    EXPECT_EQ(2u, a.ShareCount());

    // Empty leaves an empty text with a buffer, not an absent one, and gives back its share, so
    // the count of a drops from 2 to 1.
    b.Empty();
    EXPECT_NE(nullptr, b.Data());
    EXPECT_EQ(0u, b.Length());
    EXPECT_TRUE(b.IsEmpty());
    EXPECT_EQ(1u, a.ShareCount());
}

TEST(KsStringValue, AbsentTextForms) {
    EXPECT_EQ(nullptr, KsString().Data());
    // The casts choose between the UTF-16 and the narrow constructor; a bare nullptr would fit
    // both.
    EXPECT_EQ(nullptr, KsString(static_cast<const char16_t*>(nullptr)).Data());
    EXPECT_EQ(nullptr, KsString(static_cast<const char*>(nullptr)).Data());
    EXPECT_EQ(0u, KsString().Length());
    EXPECT_TRUE(KsString().IsEmpty());
    EXPECT_TRUE(KsString(u"").IsEmpty());
    EXPECT_FALSE(KsString(u" ").IsEmpty());
}

// Decoding is lenient here: a malformed byte is replaced and the text around it survives.
// Qorm::Utf8Decode, in contrast, returns null for a malformed string. A code point above U+FFFF
// turns from four bytes into a surrogate pair.
TEST(KsStringValue, NarrowTextIsUtf8) {
    EXPECT_EQ(0, KsString("Gr\xC3\xBC\xC3\x9F").Compare(u"Grüß"));
    EXPECT_EQ(0, KsString("\xF0\x9F\x98\x80").Compare(u"\U0001F600"));
    EXPECT_EQ(0, KsString("a\xFFz").Compare(u"a\xFFFDz")) << "malformed bytes become U+FFFD";
    EXPECT_EQ(0, KsString("").Compare(u""));
}

}  // namespace
