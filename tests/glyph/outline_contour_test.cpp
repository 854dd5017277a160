// SPDX-License-Identifier: MIT
// Flattening of single contours given as FreeType points and tags: on-curve
// points, conic and cubic curves at six steps, implied on-curve points, and
// contours whose curves wrap around their first point; and the contours of
// real TrueType, CFF and Type 1 glyphs against FreeType's own reading of
// their outlines.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "glyph/ft_outline_contour.h"
#include "support/freetype_reference.h"

using namespace ks::glyph;
using ks::ft::FTPoint;

namespace {

constexpr char kOn = 1;
constexpr char kConic = 0;
constexpr char kCubic = 2;

struct Outline {
    std::vector<FT_Vector> points;
    std::vector<char> tags;
};

std::vector<FTPoint> Flatten(const Outline& o) {
    FTOutlineContour contour(o.points.data(), o.tags.data(), int(o.points.size()));
    std::vector<FTPoint> result;
    for (uint64_t i = 0; i < contour.PointCount(); ++i) result.push_back(contour.Point(i));
    return result;
}

FTPoint Quadratic(FTPoint a, FTPoint b, FTPoint c, double t) {
    double s = 1 - t;
    return FTPoint(s * s * a.x + 2 * s * t * b.x + t * t * c.x, s * s * a.y + 2 * s * t * b.y + t * t * c.y);
}

FTPoint Cubic(FTPoint a, FTPoint b, FTPoint c, FTPoint d, double t) {
    double s = 1 - t;
    auto f = [&](double pa, double pb, double pc, double pd) {
        return s * s * s * pa + 3 * s * s * t * pb + 3 * s * t * t * pc + t * t * t * pd;
    };
    return FTPoint(f(a.x, b.x, c.x, d.x), f(a.y, b.y, c.y, d.y));
}

void ExpectNear(const FTPoint& got, const FTPoint& want, const char* what, int k) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what << " point " << k;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what << " point " << k;
    EXPECT_EQ(got.z, 0) << what << " point " << k;
}

TEST(FTOutlineContourTest, StraightContourKeepsItsPointsWithoutRepeats) {
    struct Case {
        const char* name;
        Outline outline;
        std::vector<FTPoint> expected;
    };
    const Case cases[] = {
        {"square",
         {{{0, 0}, {0, 640}, {640, 640}, {640, 0}}, {kOn, kOn, kOn, kOn}},
         {{0, 0}, {0, 640}, {640, 640}, {640, 0}}},
        {"repeats",
         {{{0, 0}, {0, 0}, {10, 64}, {10, 64}, {10, 64}, {64, 0}}, {kOn, kOn, kOn, kOn, kOn, kOn}},
         {{0, 0}, {10, 64}, {64, 0}}},
        // A point that repeats the first one is not a consecutive repeat.
        {"closed", {{{0, 0}, {5, 5}, {0, 0}}, {kOn, kOn, kOn}}, {{0, 0}, {5, 5}, {0, 0}}},
        // A lone point is taken whatever its tag.
        {"lone", {{{7, -3}}, {kConic}}, {{7, -3}}},
        // Tags other than the three curve kinds are skipped.
        {"unknown tag", {{{0, 0}, {3, 3}, {6, 0}}, {kOn, 3, kOn}}, {{0, 0}, {6, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(Flatten(c.outline), c.expected) << c.name;
}

TEST(FTOutlineContourTest, ConicSegmentAddsFivePointsOnTheCurve) {
    Outline o{{{0, 0}, {64, 128}, {128, 0}}, {kOn, kConic, kOn}};
    std::vector<FTPoint> points = Flatten(o);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0], FTPoint(0, 0));
    for (int k = 1; k <= 5; ++k)
        ExpectNear(points[k], Quadratic({0, 0}, {64, 128}, {128, 0}, 0.2 * k), "conic", k);
    EXPECT_EQ(points[5], FTPoint(128, 0));  // ends exactly on the end point
}

TEST(FTOutlineContourTest, ConsecutiveConicControlsPassThroughTheirMidpoint) {
    Outline o{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {kOn, kConic, kConic, kOn}};
    std::vector<FTPoint> points = Flatten(o);
    ASSERT_EQ(points.size(), 11u);
    const FTPoint mid(50, 100);
    EXPECT_EQ(points[5], mid);
    for (int k = 1; k <= 5; ++k) {
        ExpectNear(points[k], Quadratic({0, 0}, {0, 100}, mid, 0.2 * k), "first half", k);
        ExpectNear(points[5 + k], Quadratic(mid, {100, 100}, {100, 0}, 0.2 * k), "second half", k);
    }
}

TEST(FTOutlineContourTest, CubicSegmentAddsFivePointsOnTheCurve) {
    Outline o{{{0, 0}, {0, 300}, {300, 300}, {300, 0}}, {kOn, kCubic, kCubic, kOn}};
    std::vector<FTPoint> points = Flatten(o);
    ASSERT_EQ(points.size(), 6u);
    for (int k = 1; k <= 5; ++k)
        ExpectNear(points[k], Cubic({0, 0}, {0, 300}, {300, 300}, {300, 0}, 0.2 * k), "cubic", k);
}

// The contour lies inside a longer array; the points after it are
// poison that must never show up.
std::vector<FTPoint> FlattenInside(Outline o) {
    const int n = int(o.points.size());
    o.points.push_back({999999, 999999});
    o.tags.push_back(kOn);
    FTOutlineContour contour(o.points.data(), o.tags.data(), n);
    std::vector<FTPoint> result;
    for (uint64_t i = 0; i < contour.PointCount(); ++i) result.push_back(contour.Point(i));
    return result;
}

TEST(FTOutlineContourTest, CurvesAtTheEndCloseOnTheFirstPointWithoutReadingBeyond) {
    struct Case {
        const char* name;
        Outline outline;
        size_t count;  // 0: not checked
    };
    const Case cases[] = {
        // Off-curve first and last points, as in many TrueType fonts: the
        // run of conics wraps to the first point added.
        {"conic run wraps",
         {{{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}, {kConic, kOn, kOn, kOn, kConic}},
         0},
        {"two conics wrap", {{{50, 0}, {100, 100}, {0, 100}}, {kOn, kConic, kConic}}, 0},
        {"cubic pair ends the contour", {{{0, 0}, {0, 100}, {100, 100}}, {kOn, kCubic, kCubic}}, 6},
        {"lone cubic control at the end", {{{0, 0}, {100, 0}, {100, 100}}, {kOn, kOn, kCubic}}, 0},
    };
    for (const Case& c : cases) {
        std::vector<FTPoint> points = FlattenInside(c.outline);
        ASSERT_GE(points.size(), 3u) << c.name;
        for (const FTPoint& p : points) ASSERT_LT(std::fabs(p.x) + std::fabs(p.y), 1000) << c.name;
        if (c.count) {
            EXPECT_EQ(points.size(), c.count) << c.name;
        }
        EXPECT_EQ(points.back(), points.front()) << c.name << ": closes on its first point";
    }
}

TEST(FTOutlineContourTest, ContourStartingOnAConicRunStartsOnTheImpliedPoint) {
    // Four conic controls at the corners of a square: the curve runs through
    // the midpoints of the sides and never comes near a corner.
    Outline o{{{0, 0}, {0, 100}, {100, 100}, {100, 0}}, {kConic, kConic, kConic, kConic}};
    std::vector<FTPoint> points = FlattenInside(o);
    ASSERT_EQ(points.size(), 21u);
    EXPECT_EQ(points.front(), FTPoint(50, 0));
    EXPECT_EQ(points.back(), FTPoint(50, 0));
    const FTPoint sides[] = {{0, 50}, {50, 100}, {100, 50}};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(points[5 * (k + 1)], sides[k]);
    const FTPoint corners[] = {{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    for (const FTPoint& p : points)
        for (const FTPoint& corner : corners)
            EXPECT_GT(std::hypot(p.x - corner.x, p.y - corner.y), 17) << p.x << "," << p.y;
}

// FreeType's own walk through an outline (FT_Outline_Decompose), each curve
// evaluated at t = 0.2 ... 1 in double precision: one polyline per contour.
class DecomposedOutline {
public:
    explicit DecomposedOutline(FT_Outline& outline) {
        const FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
        FT_Outline_Decompose(&outline, &funcs, this);
    }
    const std::vector<std::vector<FTPoint>>& Contours() const { return contours_; }

private:
    static FTPoint At(const FT_Vector* v) { return FTPoint(double(v->x), double(v->y)); }
    static DecomposedOutline& Of(void* user) { return *static_cast<DecomposedOutline*>(user); }
    static int MoveTo(const FT_Vector* to, void* user) {
        Of(user).contours_.emplace_back(1, At(to));
        return 0;
    }
    static int LineTo(const FT_Vector* to, void* user) {
        Of(user).contours_.back().push_back(At(to));
        return 0;
    }
    static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
        std::vector<FTPoint>& points = Of(user).contours_.back();
        const FTPoint start = points.back();
        for (int k = 1; k <= 5; ++k) points.push_back(Quadratic(start, At(control), At(to), 0.2 * k));
        return 0;
    }
    static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        std::vector<FTPoint>& points = Of(user).contours_.back();
        const FTPoint start = points.back();
        for (int k = 1; k <= 5; ++k) points.push_back(Cubic(start, At(c1), At(c2), At(to), 0.2 * k));
        return 0;
    }

    std::vector<std::vector<FTPoint>> contours_;
};

// The largest distance from a point of `a` to the nearest point of `b`.
double Farthest(const std::vector<FTPoint>& a, const std::vector<FTPoint>& b) {
    double worst = 0;
    for (const FTPoint& p : a) {
        double nearest = HUGE_VAL;
        for (const FTPoint& q : b) nearest = std::min(nearest, std::hypot(p.x - q.x, p.y - q.y));
        worst = std::max(worst, nearest);
    }
    return worst;
}

TEST(FTOutlineContourTest, RealGlyphsFollowFreeTypesOwnCurves) {
    struct Case {
        std::string path;
        FT_Long glyphs;  // the first glyph indices compared
    };
    const Case cases[] = {
        // About a sixth of its contours start and end off the curve.
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf", 100000},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 600},
        {"/usr/share/fonts/opentype/urw-base35/C059-Roman.otf", 400},  // CFF
        {"/usr/share/fonts/X11/Type1/NimbusSans-Regular.pfb", 400},    // Type 1
    };
    // FreeType takes an implied on-curve point in whole units, the flattener
    // exactly: they may differ by half a unit in x and in y.
    const double kTolerance = 0.75;
    for (const Case& c : cases) {
        FreeTypeReference reference(c.path);
        ASSERT_TRUE(reference.IsOpen()) << c.path;
        FT_Face face = reference.Face();
        ASSERT_EQ(FT_Set_Char_Size(face, 0, 10 * 64, 72, 72), 0);
        int compared = 0;
        for (FT_Long index = 1; index < std::min(face->num_glyphs, c.glyphs); ++index) {
            if (FT_Load_Glyph(face, FT_UInt(index), 0x20A) != 0) continue;
            FT_Outline& outline = face->glyph->outline;
            DecomposedOutline expected(outline);
            ASSERT_EQ(expected.Contours().size(), size_t(std::max<int>(outline.n_contours, 0)));
            int start = 0;
            for (int i = 0; i < outline.n_contours; ++i) {
                const int end = outline.contours[i];
                FTOutlineContour contour(outline.points + start, outline.tags + start, end - start + 1);
                start = end + 1;
                std::vector<FTPoint> flattened;
                for (uint64_t p = 0; p < contour.PointCount(); ++p) flattened.push_back(contour.Point(p));
                const std::vector<FTPoint>& curve = expected.Contours()[size_t(i)];
                const std::string where =
                    c.path + " glyph " + std::to_string(index) + " contour " + std::to_string(i);
                ASSERT_LE(Farthest(flattened, curve), kTolerance) << where << ": a point astray";
                ASSERT_LE(Farthest(curve, flattened), kTolerance) << where << ": a part left out";
                ++compared;
            }
        }
        EXPECT_GT(compared, 300) << c.path;
    }
}

}  // namespace
