// SPDX-License-Identifier: MIT
// The contours of one character gathered by KsFontKey::GetFontContours,
// and the host's contour table around the collection.
#include <gtest/gtest.h>

#include <vector>

#include "glyph/callback_tables.h"
#include "glyph/contour_collector.h"
#include "ksfontmgr/ksfontmgr.h"
#include "support/fixtures.h"
#include "support/manager_scope.h"
#include "support/recording_host.h"

using namespace ks::glyph;

namespace {

const char* const kSans = "KsTest Sans";

// Copies the flat x, y, x, y sequence into a vector so that a whole contour compares in one step,
// its length included.
std::vector<double> Values(const KsContour& contour) {
    return std::vector<double>(contour.Data(), contour.Data() + contour.Count());
}

class FontContours : public ::testing::Test {
protected:
    // GetFontContours makes no font by itself, so drawing one letter first brings the key's vector
    // font into being. Without that call the collection returns false, as the test of a fresh key
    // shows.
    KsFontKey VectorKey() {
        KsFontKey key = fonts.Key(kSans, 12);
        FontLibCreateTextByVector(key, KsString(u"A"), nullptr);
        return key;
    }

    // A member, so each test gets its own manager, set up before the body runs and gone after it.
    ManagerScope fonts{FixturePath("ks_sans.ttf")};
};

TEST_F(FontContours, LetterOGivesItsOuterAndInnerContourEachClosed) {
    KsFontKey key = VectorKey();
    KsSArray<KsContour> out;
    ASSERT_TRUE(key.GetFontContours(u'O', out, true));
    ASSERT_EQ(out.Count(), 2u);
    // Outer box 50..550 x 0..700, hole 150..450 x 100..600, on a 10-pixel em.
    EXPECT_EQ(Values(out[0]), (std::vector<double>{0.5, 0, 0.5, 7, 5.5, 7, 5.5, 0, 0.5, 0}));
    // Units divide by 100, so x 450 becomes 4.5, whatever size the key has. The hole runs the
    // opposite way round from the outer box, and each list ends by repeating its first point: five
    // points, ten values.
    EXPECT_EQ(Values(out[1]), (std::vector<double>{4.5, 1, 4.5, 6, 1.5, 6, 1.5, 1, 4.5, 1}));
}

TEST_F(FontContours, CurvesAreFlattenedAndEveryContourEndsOnItsFirstPoint) {
    KsFontKey key = VectorKey();
    KsSArray<KsContour> out;
    ASSERT_TRUE(key.GetFontContours(u'o', out, true));
    ASSERT_GE(out.Count(), 1u);
    for (const KsContour& contour : out) {
        // Eight values are four points. The values come in pairs, so the last point sits at Count
        // - 2 and Count - 1; it must equal the first exactly, with no tolerance.
        ASSERT_GE(contour.Count(), 8u);
        ASSERT_EQ(contour.Count() % 2, 0u);
        EXPECT_EQ(contour[0], contour[int(contour.Count()) - 2]);
        EXPECT_EQ(contour[1], contour[int(contour.Count()) - 1]);
    }
}

TEST_F(FontContours, AppendsAndCountsTheCharactersAdvance) {
    KsFontKey key = VectorKey();
    KsSArray<KsContour> out;
    ASSERT_TRUE(key.GetFontContours(u'O', out, true));
    // The result tells whether the character advances, not whether it added contours, so callers
    // can't take true to mean that the array grew.
    EXPECT_TRUE(key.GetFontContours(u' ', out, true)) << "a space advances";
    EXPECT_EQ(out.Count(), 2u) << "and has no contour";
    // A character the font lacks takes glyph 0, a 500 x 700 box.
    ASSERT_TRUE(key.GetFontContours(u'\u00e9', out, true));
    ASSERT_EQ(out.Count(), 3u);
    EXPECT_EQ(Values(out[2]), (std::vector<double>{0.5, 0, 0.5, 7, 5.5, 7, 5.5, 0, 0.5, 0}));
}

TEST_F(FontContours, DecorationsOfTheKeyAddTheirBar) {
    KsFontKey key = VectorKey();
    key.SetUnderlined(true);
    KsSArray<KsContour> out;
    ASSERT_TRUE(key.GetFontContours(u' ', out, true));
    ASSERT_EQ(out.Count(), 1u);
    // The bar spans the space's advance, 300 units or 3 pixels. Its top is the underline position,
    // -175 units, and its bottom lies one thickness of 50 units lower, at -2.25. Unlike the letter
    // contours it lists four corners and does not repeat the first.
    EXPECT_EQ(Values(out[0]), (std::vector<double>{0, -1.75, 3, -1.75, 3, -2.25, 0, -2.25}));
}

TEST_F(FontContours, NeedAValidKeyWithAnExistingFont) {
    KsSArray<KsContour> out;
    EXPECT_FALSE(KsFontKey().GetFontContours(u'O', out, true));
    // A size that no other call has used, so neither kind of font exists for this key yet.
    KsFontKey fresh = fonts.Key(kSans, 30);
    EXPECT_FALSE(fresh.GetFontContours(u'O', out, true)) << "no vector font made yet";
    EXPECT_FALSE(fresh.GetFontContours(u'O', out, false)) << "no bitmap font made yet";
    // With only a bitmap font the stream, which draws with the vector font, gives nothing.
    ASSERT_TRUE(FontLibCreateTextByBmp(fresh, KsString()));
    EXPECT_FALSE(fresh.GetFontContours(u'O', out, false));
    EXPECT_EQ(out.Count(), 0u);
    // A null font is refused before anything is appended.
    EXPECT_FALSE(CollectContours(nullptr, fresh, u'O', out));
}

TEST_F(FontContours, TheHostsContourTableIsPutBack) {
    KsFontKey key = VectorKey();
    {
        // The host fills the contour table with its recording functions. Collecting borrows that
        // same table, so the two empty lists below show that the swap happened, and the later draw
        // shows that it was undone.
        kstest::RecordingHost host;
        KsSArray<KsContour> out;
        ASSERT_TRUE(key.GetFontContours(u'O', out, true));
        EXPECT_TRUE(host.CallsStartingWith("Contour").empty()) << "the host sees nothing of it";
        EXPECT_TRUE(host.CallsStartingWith("Polygon").empty());
        FontLibDrawTextByVectorContour(key, KsString(u"O"));
        // One ContourBegin for the outer line of the letter and one for its hole.
        EXPECT_EQ(host.CallsStartingWith("ContourBegin").size(), 2u);
        EXPECT_EQ(out.Count(), 2u) << "the host's stream does not reach the collected array";
    }
    // An empty table stays empty.
    kstest::RecordingHost::EmptyTables();
    // With no host table, what has to be put back is the empty one. Collecting still works, and
    // must not leave its own functions installed where a later draw would call them.
    KsSArray<KsContour> out;
    ASSERT_TRUE(key.GetFontContours(u'O', out, true));
    EXPECT_FALSE(ContourTableInstalled());
    EXPECT_EQ(g_contour.ContourVertex, nullptr);
    EXPECT_EQ(g_contour.PolygonEnd, nullptr);
}

}  // namespace
