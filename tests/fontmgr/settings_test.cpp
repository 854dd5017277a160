// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/ksfontmgr.h"

using namespace ks::fontmgr;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibCreateFontMgr(KsFontMgrInitializationData()); }
    void TearDown() override { FontLibDeleteFontMgr(); }
};

KsSArray<KsString> Names(std::initializer_list<const char16_t*> texts) {
    KsSArray<KsString> names;
    for (const char16_t* t : texts) names.Add(KsString(t));
    return names;
}

TEST_F(SettingsTest, FontDirectoriesRoundTrip) {
    KsSArray<KsString> given = Names({u"/fonts/a", u"/fonts/b"});
    FontLibSetFontDirectories(given);
    KsSArray<KsString> got;
    FontLibGetFontDirectories(got);
    ASSERT_EQ(2u, got.Count());
    EXPECT_EQ(given[0].Data(), got[0].Data()) << "shared, not copied";
    EXPECT_EQ(0, got[1].Compare(u"/fonts/b"));
}

TEST_F(SettingsTest, SettingDirectoriesReplacesTheList) {
    FontLibSetFontDirectories(Names({u"a", u"b", u"c"}));
    FontLibSetFontDirectories(Names({u"d"}));
    KsSArray<KsString> got = Names({u"x", u"y", u"z", u"w", u"v", u"u"});
    FontLibGetFontDirectories(got);
    ASSERT_EQ(1u, got.Count());
    EXPECT_EQ(0, got[0].Compare(u"d"));
    EXPECT_EQ(3u, g_fontMgr->FontDirectories().Capacity()) << "storage kept when the list fits";

    FontLibSetFontDirectories(Names({u"1", u"2", u"3", u"4"}));
    EXPECT_EQ(4u, g_fontMgr->FontDirectories().Capacity()) << "replaced by exactly the new count";

    FontLibSetFontDirectories(KsSArray<KsString>());
    FontLibGetFontDirectories(got);
    EXPECT_EQ(0u, got.Count());
}

TEST_F(SettingsTest, GettingAnEmptyListFreesTheCallersStorage) {
    KsSArray<KsString> got = Names({u"x"});
    FontLibGetFontDirectories(got);
    EXPECT_EQ(0u, got.Count());
    EXPECT_EQ(0u, got.Capacity());
    EXPECT_EQ(nullptr, got.Data());
}

TEST_F(SettingsTest, DefaultFontNameIgnoresEmptyNames) {
    FontLibSetDefaultFontName(KsString(u"Arial"));
    FontLibSetDefaultFontName(KsString(u""));
    FontLibSetDefaultFontName(KsString());
    EXPECT_EQ(0, FontLibGetDefaultFontName().Compare(u"Arial"));
    FontLibSetDefaultFontName(KsString(u" "));
    EXPECT_EQ(0, FontLibGetDefaultFontName().Compare(u" "));
}

TEST_F(SettingsTest, PlainValuesRoundTrip) {
    for (int dpi : {96, 0, -5}) {
        FontLibSetResolution(dpi);
        EXPECT_EQ(dpi, FontLibGetResolution());
    }
    const bool& use = FontLibGetUseDefaultFontName();
    EXPECT_FALSE(use);
    FontLibSetUseDefaultFontName(true);
    EXPECT_TRUE(use) << "the getter refers to the live setting";

    KsString path(u"/data/fonts.dat");
    FontLibSetDataFontFilePath(path);
    EXPECT_EQ(path.Data(), g_fontMgr->Settings().DataFontFilePath.Data());
    FontLibSetDataFontFilePath(KsString());
    EXPECT_EQ(nullptr, g_fontMgr->Settings().DataFontFilePath.Data()) << "any value is accepted";
}

TEST_F(SettingsTest, SymbolFontKeyIsCopied) {
    g_fontMgr->SetSymbolFontKey(KsFontKey(3, 1, 2));
    KsFontKey key;
    FontLibGetSymbolFontKey(key);
    EXPECT_EQ(3, key.FontFamilyIndex());
    EXPECT_EQ(1, key.FontStyleIndex());
    EXPECT_EQ(2, key.FontSizeIndex());
    EXPECT_EQ(g_fontMgr->SymbolFontKey().GetAttributes(), key.GetAttributes());
}

// A host that calls too early gets what a new manager would answer, its
// outputs stay as they were, and nothing is kept for a later manager.
TEST(SettingsWithoutManagerTest, SettersChangeNothingAndGettersAnswerDefaults) {
    ASSERT_EQ(nullptr, g_fontMgr);
    FontLibSetFontDirectories(Names({u"/fonts"}));
    FontLibSetDefaultFontName(KsString(u"Arial"));
    FontLibSetUseDefaultFontName(true);
    FontLibSetResolution(300);
    FontLibSetDataFontFilePath(KsString(u"/data.txt"));

    EXPECT_TRUE(FontLibGetDefaultFontName().IsEmpty());
    EXPECT_FALSE(FontLibGetUseDefaultFontName());
    EXPECT_EQ(72, FontLibGetResolution());
    EXPECT_EQ(0, KsString(FontLibGetSymbolFontName()).Compare(u"Dozuri RAV"));
    KsString symbolName;
    FontLibGetSymbolFontName(symbolName);
    EXPECT_EQ(0, symbolName.Compare(u"Dozuri RAV"));

    KsSArray<KsString> directories = Names({u"kept"});
    FontLibGetFontDirectories(directories);
    ASSERT_EQ(1u, directories.Count());
    EXPECT_EQ(0, directories[0].Compare(u"kept"));
    KsFontKey key(1, 2, 3);
    FontLibGetSymbolFontKey(key);
    EXPECT_EQ(1, key.FontFamilyIndex());

    FontLibCreateFontMgr(KsFontMgrInitializationData());
    EXPECT_EQ(72, FontLibGetResolution());
    EXPECT_EQ(0u, g_fontMgr->FontDirectories().Count());
    EXPECT_TRUE(FontLibGetDefaultFontName().IsEmpty());
    FontLibDeleteFontMgr();
}

}  // namespace
