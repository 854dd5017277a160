// SPDX-License-Identifier: MIT
// A host linked against libksfontmgr.so itself, not against the internal
// archive: what crosses the dynamic interface must work from outside.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ksfontmgr/ksfontmgr.h"

namespace {

// Drives the font library from the host's side of the shared-library boundary and checks that
// exceptions, strings, arrays and version data arrive intact. The fixture creates the font manager
// before a test and deletes it afterwards, for the calls that are tested against a live manager.
// The text, version and language tests run without it. Out-parameters are preset to values the
// call should not produce, which tells a written result from an untouched one.
class SharedHostTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibCreateFontMgr(KsFontMgrInitializationData()); }
    void TearDown() override { FontLibDeleteFontMgr(); }
};

// Catching by type across a shared library needs both sides to agree on the exception's type
// information.
TEST_F(SharedHostTest, LibraryFailuresAreCaughtByType) {
    KsString name;
    EXPECT_THROW(FontLibGetFontName(-1, name), KsStrongAssertFailed);
}

TEST_F(SharedHostTest, StringsAndListsCrossBothWays) {
    // Six entries outgrow the first five slots, so the list has been reallocated before it is
    // handed over. In the other direction the library fills an array that the host destroys, so
    // both sides must use matching allocation.
    KsSArray<KsString> directories;
    for (const KsChar16* d :
         {KS_TEXT("/a"), KS_TEXT("/b"), KS_TEXT("/c"), KS_TEXT("/d"), KS_TEXT("/e"), KS_TEXT("/f")})
        directories.Add(KsString(d));
    FontLibSetFontDirectories(directories);
    KsSArray<KsString> back;
    FontLibGetFontDirectories(back);
    ASSERT_EQ(6u, back.Count());
    EXPECT_EQ(0, back[5].Compare(KS_TEXT("/f")));

    KsString symbol;
    FontLibGetSymbolFontName(symbol);
    EXPECT_EQ(0, symbol.Compare(KS_TEXT("Dozuri RAV")));
    int count = -1;
    EXPECT_TRUE(FontLibFontMgrExist(&count));
    EXPECT_EQ(0, count);
}

// Each member that takes the interface's text (wchar_t for a host of the
// DLL) reaches the library's own function for it.
TEST(SharedHostTextTest, EveryMemberTakingTextDoesItsOwnWork) {
    KsString s(KS_TEXT("Arial Bold  "));
    EXPECT_EQ(0, s.Compare(KS_TEXT("Arial Bold  ")));
    EXPECT_EQ(1, s.Compare(KS_TEXT("Arial")));
    EXPECT_EQ(0, s.CompareNoCase(KS_TEXT("ARIAL bold  ")));
    EXPECT_EQ(6, s.Find(KS_TEXT("Bold")));
    // The set is space and d, so both spaces and the d go and nine units remain. Appending two
    // units of "dface" then gives "Arial Boldf" with 11.
    s.TrimRight(KS_TEXT(" d"));
    EXPECT_EQ(0, s.Compare(KS_TEXT("Arial Bol")));
    s.Append(KS_TEXT("dface"), 2);
    EXPECT_EQ(0, s.Compare(KS_TEXT("Arial Boldf")));
    EXPECT_EQ(11u, s.Length());
}

// The macros are fixed when the host is compiled, while the calls answer from the library loaded
// at run time, so a mismatched pair shows up here.
TEST(SharedHostVersionTest, LoadedLibraryReportsTheVersionOfItsHeaders) {
    int major = -1, minor = -1, patch = -1;
    FontLibGetVersion(&major, &minor, &patch);
    EXPECT_EQ(KSFONTMGR_VERSION_MAJOR, major);
    EXPECT_EQ(KSFONTMGR_VERSION_MINOR, minor);
    EXPECT_EQ(KSFONTMGR_VERSION_PATCH, patch);
    EXPECT_STREQ(KSFONTMGR_VERSION_STRING, FontLibGetVersionString());
    EXPECT_EQ(std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch),
              FontLibGetVersionString());
    FontLibGetVersion(nullptr, &minor, nullptr);  // null parts are skipped
    EXPECT_EQ(KSFONTMGR_VERSION_MINOR, minor);
    EXPECT_GE(KSFONTMGR_VERSION_NUMBER, KSFONTMGR_VERSION_ENCODE(0, 1, 0));
}

TEST(SharedHostLanguageTest, EveryRowOfTheTableMapsBackToItsId) {
    int count = FontLibGetLanguageCount();
    ASSERT_GT(count, 60);
    std::set<std::string> locales;
    for (int i = 0; i < count; ++i) {
        int id = 0;
        const char* locale = nullptr;
        ASSERT_TRUE(FontLibGetLanguage(i, &id, &locale));
        ASSERT_NE(nullptr, locale);
        // insert reports false in second for a value already present, which would mean two rows
        // with the same locale.
        EXPECT_TRUE(locales.insert(locale).second) << locale << " twice";
        EXPECT_EQ(id, FontLibGetLanguageIdOfLocale(locale)) << locale;
        // A codeset suffix must not change the result.
        EXPECT_EQ(id, FontLibGetLanguageIdOfLocale((std::string(locale) + ".UTF-8").c_str())) << locale;
    }
    // Valid indices run from 0 to count - 1. A refused index leaves the out-parameter alone, so
    // the 7 survives both calls.
    int id = 7;
    EXPECT_FALSE(FontLibGetLanguage(count, &id, nullptr));
    EXPECT_FALSE(FontLibGetLanguage(-1, &id, nullptr));
    EXPECT_EQ(7, id);
}

TEST(SharedHostLanguageTest, LocalesOfUnknownLanguagesGiveZero) {
    struct Case {
        const char* locale;
        int id;
    };
    // Codeset and modifier are ignored: "zh_HK.Big5" gives 3076 and "de_AT@euro" gives 3079.
    // "de_BE" gets the same id as plain "de", while an unknown language, an empty name and null
    // give 0.
    const Case cases[] = {{"de", 1031},         {"de_BE", 1031}, {"de_AT@euro", 3079},
                          {"zh_HK.Big5", 3076}, {"xx_YY", 0},    {"C", 0},
                          {"POSIX", 0},         {"", 0},         {nullptr, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.id, FontLibGetLanguageIdOfLocale(c.locale)) << (c.locale ? c.locale : "null");
}

}  // namespace
