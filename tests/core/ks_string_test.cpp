#include <gtest/gtest.h>

#include "ksfontmgr/ks_string.h"

TEST(KsStringTest, CopySharesAndLowerDetaches) {
    KsString a(u"AbC");
    KsString b = a;
    EXPECT_EQ(a.Data(), b.Data());
    a.MakeLower();
    EXPECT_EQ(0, a.Compare(u"abc"));
    EXPECT_EQ(0, b.Compare(u"AbC"));
}
