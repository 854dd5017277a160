// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "ksfontmgr/ksfontmgr.h"
#include "support/ks_text.h"
#include "support/manager_scope.h"

namespace {

// A row of the tables that the first two tests walk: each row's name is copied into a KsString,
// the library call rewrites that string in place, and the test compares it with result. The first
// test checks type as the returned number, while the second uses only whether it is 0.
struct NameCase {
    const char16_t* name;  // null: a string without buffer
    int type;
    const char16_t* result;
};

// Markers are expected to be tried in a fixed order, not left to right: "A (fnx) B (ps)" gives 3
// and keeps "(fnx)", because "(ps)" wins wherever it stands. "Bar (creofnx)" keeps the space
// before its marker, while "Foo (ps)" loses it.
TEST(NamingTest, TypeFromNameCutsTheFirstCaseSensitiveMarker) {
    const NameCase cases[] = {
        {u"Arial", 0, u"Arial"},
        {u"Foo (ps)", 3, u"Foo"},
        {u"Foo (fnx)", 4, u"Foo"},
        {u"GOTH (font)", 2, u"GOTH"},
        {u"Bar(creofnx)", 7, u"Bar"},
        {u"Bar (creofnx)", 7, u"Bar "},
        {u"Bar(creotruetype)", 9, u"Bar"},
        {u"TTF_DEFAULT_CREO", 6, u"TTF_DEFAULT_CREO"},
        {u"Foo (PS)", 0, u"Foo (PS)"},
        {u"A (ps) B (fnx)", 3, u"A"},
        {u"A (fnx) B (ps)", 3, u"A (fnx) B"},
        {u"", -1, u""},
        {nullptr, -1, u""},
    };
    for (const NameCase& c : cases) {
        // The null row needs this guard, since taking the length of a null pointer is undefined.
        SCOPED_TRACE(c.name ? std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name))
                            : std::string("(null)"));
        KsString name(c.name);
        EXPECT_EQ(c.type, FontLibGetTypeFontFromName(name));
        EXPECT_EQ(c.result, Text(name));
    }
}

TEST(NamingTest, NameWithSuffixNormalisesCadNames) {
    ManagerScope manager;
    const NameCase cases[] = {
        {u"GOTH", 2, u"GOTH (font)"},
        {u"goth", 3, u"goth (ps)"},
        {u"Foo (FNX)", 4, u"Foo (fnx)"},
        {u"Foo   (fnx)", 4, u"Foo (fnx)"},
        {u"Arial (TrueType)", 0, u"Arial"},
        {u"Arial(truetype) x", 0, u"Arial"},
        {u"Baz (ndx)", 8, u"Baz (ndx)"},
        {u"Baz(CreoFnx)", 7, u"Baz(CreoFnx)"},
        {u"Baz(creotruetype)", 9, u"Baz(creotruetype)"},
        {u"Helvetica", 3, u"Helvetica (ps)"},
        {u"Dozuri RAV", -1, u"Dozuri RAV"},
        {u"dozuri rav", 3, u"dozuri rav (ps)"},
        {u"TTF SYMBOLS", -1, u"TTF SYMBOLS"},
        {u"TTF UNKNOWN", -1, u"TTF UNKNOWN"},
        {u"TTF_DEFAULT_CREO", 6, u"TTF_DEFAULT_CREO"},
        {u"", -1, u""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        KsString name(c.name);
        // The flag starts as the opposite of the expected value, so a call that leaves it
        // unwritten fails: for "Arial", type 0, it starts false and must end true.
        bool trueType = c.type != 0;
        FontLibGetFontNameWithPrefix(name, &trueType);
        EXPECT_EQ(c.result, Text(name));
        EXPECT_EQ(c.type == 0, trueType);
        // A fresh copy, because the first call has already rewritten name; the null flag must not
        // change the resulting text.
        KsString again(c.name);
        FontLibGetFontNameWithPrefix(again, nullptr);
        EXPECT_EQ(c.result, Text(again));
    }
}

TEST(NamingTest, RichTextNameMarksTrueTypeAndUg) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"", u"TTF UNKNOWN"},
        {nullptr, u"TTF UNKNOWN"},
        {u"Arial", u"Arial (TrueType)"},
        {u"Foo (fnx)", u"Foo (fnx)"},
        {u"GOTH (font)", u"GOTH"},
        {u"Foo (ps)", u"Foo"},
        {u"TTF_DEFAULT_CREO", u"TTF_DEFAULT_CREO"},
    };
    for (const auto& [given, expected] : cases) {
        KsString name(given);
        FontLibGetFontNameForRTF(name);
        EXPECT_EQ(expected, Text(name));
    }
}

// The trailing space in "Dozuri RAV " must defeat the match, so only case is forgiven.
TEST(NamingTest, SymbolFontNameIgnoresCase) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"Dozuri RAV", true}, {u"DOZURI rav", true}, {u"Dozuri RAV ", false},
        {u"Dozuri", false},    {u"", false},          {nullptr, false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(expected, FontLibIsSymbolFontName(KsString(name)));
}

}  // namespace
