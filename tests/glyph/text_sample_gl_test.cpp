// SPDX-License-Identifier: MIT
// A decorated bitmap run and a decorated vector run of a Debian font side by
// side on one picture: each one's ink stays inside the box that its advance,
// ascender and descender give.
#include "ksfontmgr/ksfontmgr.h"
#include "support/gl_text_test.h"
#include "support/manager_scope.h"

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class DecoratedSample : public GLTextTest {
protected:
    struct Box {
        int x0, y0, x1, y1;
    };

    // Ink outside `box` within the rows [bandLow, bandHigh) of the picture.
    int InkOutside(const Box& box, int bandLow, int bandHigh) const {
        return InkIn(0, bandLow, kWidth, bandHigh) - InkIn(box.x0, box.y0, box.x1, box.y1);
    }
};

TEST_F(DecoratedSample, BitmapAndVectorRunsStayInsideTheirBoxes) {
    ManagerScope fonts{kDejaVu};
    FontLibSetResolution(96);
    KsFontKey key = fonts.Key("DejaVu Sans", 12);
    key.SetUnderlined(true);
    key.SetOverlined(true);
    key.SetStrikeOut(true);
    KsString bitmapText(u"Bitmap: Ksfont gjpq");
    KsString vectorText(u"Vector Ksfg");
    ASSERT_TRUE(FontLibCreateTextByBmp(key, bitmapText));
    ASSERT_GT(FontLibCreateTextByVector(key, vectorText, nullptr), 0.0f);

    const int x = 12, bitmapY = 150, vectorY = 50;
    const float scale = 2.5f;
    MoveTo(x, bitmapY);
    float bitmapWidth = FontLibDrawTextByBmp(key, bitmapText);
    MoveTo(x, vectorY, scale);
    float vectorWidth = FontLibDrawTextByVector(key, vectorText, nullptr, nullptr) * scale;
    Picture();

    // One pixel of slack for rounding and for the outline strips.
    const Box bitmapBox{x - 1, bitmapY + int(key.GetFontDescent(false)) - 1, x + int(bitmapWidth) + 2,
                        bitmapY + int(key.GetFontAscent(false)) + 2};
    const Box vectorBox{x - 1, vectorY + int(key.GetFontDescent(true) * scale) - 1, x + int(vectorWidth) + 2,
                        vectorY + int(key.GetFontAscent(true) * scale) + 2};
    EXPECT_GT(InkIn(bitmapBox.x0, bitmapBox.y0, bitmapBox.x1, bitmapBox.y1), 400);
    EXPECT_GT(InkIn(vectorBox.x0, vectorBox.y0, vectorBox.x1, vectorBox.y1), 400);
    EXPECT_EQ(InkOutside(bitmapBox, 100, kHeight), 0);
    EXPECT_EQ(InkOutside(vectorBox, 0, 100), 0);
}

}  // namespace
