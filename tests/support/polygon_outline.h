// SPDX-License-Identifier: MIT
// A FreeType outline of one polygon (on-curve points only), made by hand
// for tests that feed the flattener and tessellator directly.
#ifndef KS_TEST_SUPPORT_POLYGON_OUTLINE_H
#define KS_TEST_SUPPORT_POLYGON_OUTLINE_H

#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

namespace kstest {

class PolygonOutline {
public:
    // Corners in 26.6 units.
    PolygonOutline(std::vector<FT_Vector> corners, int flags = 0)
        : points(std::move(corners)), tags(points.size(), FT_CURVE_TAG_ON) {
        ends[0] = short(points.size() - 1);
        outline.n_contours = 1;
        outline.n_points = short(points.size());
        outline.points = points.data();
        outline.tags = tags.data();
        outline.contours = ends;
        outline.flags = flags;
    }
    PolygonOutline(const PolygonOutline&) = delete;
    PolygonOutline& operator=(const PolygonOutline&) = delete;

    const FT_Outline& Outline() const { return outline; }

private:
    std::vector<FT_Vector> points;
    std::vector<char> tags;
    short ends[1];
    FT_Outline outline{};
};

}  // namespace kstest

#endif
