// Flattening of single contours given as FreeType points and tags: on-curve
// points, conic and cubic curves at six steps, implied on-curve points, and
// contours whose curves wrap around their first point.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "glyph/ft_outline_contour.h"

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
        {"square", {{{0, 0}, {0, 640}, {640, 640}, {640, 0}}, {kOn, kOn, kOn, kOn}},
         {{0, 0}, {0, 640}, {640, 640}, {640, 0}}},
        {"repeats", {{{0, 0}, {0, 0}, {10, 64}, {10, 64}, {10, 64}, {64, 0}}, {kOn, kOn, kOn, kOn, kOn, kOn}},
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
        {"conic run wraps", {{{0, 50}, {0, 0}, {100, 0}, {100, 100}, {0, 100}}, {kConic, kOn, kOn, kOn, kConic}}, 0},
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

}  // namespace
