// A host linked against libksfontmgr.so itself, not against the internal
// archive: what crosses the dynamic interface must work from outside.
#include <gtest/gtest.h>

#include "ksfontmgr/ksfontmgr.h"

namespace {

class SharedHostTest : public ::testing::Test {
protected:
    void SetUp() override { FontLibCreateFontMgr(KsFontMgrInitializationData()); }
    void TearDown() override { FontLibDeleteFontMgr(); }
};

TEST_F(SharedHostTest, LibraryFailuresAreCaughtByType) {
    KsString name;
    EXPECT_THROW(FontLibGetFontName(-1, name), KsStrongAssertFailed);
}

TEST_F(SharedHostTest, StringsAndListsCrossBothWays) {
    KsSArray<KsString> directories;
    for (const char16_t* d : {u"/a", u"/b", u"/c", u"/d", u"/e", u"/f"}) directories.Add(KsString(d));
    FontLibSetFontDirectories(directories);
    KsSArray<KsString> back;
    FontLibGetFontDirectories(back);
    ASSERT_EQ(6u, back.Count());
    EXPECT_EQ(0, back[5].Compare(u"/f"));

    KsString symbol;
    FontLibGetSymbolFontName(symbol);
    EXPECT_EQ(0, symbol.Compare(u"Dozuri RAV"));
    int count = -1;
    EXPECT_TRUE(FontLibFontMgrExist(&count));
    EXPECT_EQ(0, count);
}

}  // namespace
