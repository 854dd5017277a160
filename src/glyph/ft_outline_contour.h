// SPDX-License-Identifier: MIT
// FTOutlineContour: one closed contour of a FreeType outline, flattened to
// a polyline in 26.6 units with six points per Bezier curve.
#ifndef KSFONTMGR_GLYPH_FT_OUTLINE_CONTOUR_H
#define KSFONTMGR_GLYPH_FT_OUTLINE_CONTOUR_H

#include "freetype/ft_face.h"
#include "glyph/ft_flat_point.h"
#include "glyph/ft_vector.h"

namespace ks::glyph {

class FTOutlineContour {
public:
    // `points` and `tags` hold the contour's `count` outline points; nothing
    // outside them is read.
    FTOutlineContour(const FT_Vector* points, const char* tags, int count);

    uint64_t PointCount() const { return points.size(); }
    ft::FTPoint Point(uint64_t i) const { return points[i].Widened(); }

private:
    // Appends unless `p` repeats the last point exactly.
    void AddPoint(const ft::FTPoint& p);
    // The first point added, or the contour's first outline point while
    // none was.
    ft::FTPoint FirstAdded(const FT_Vector* outline) const;
    // Adds the six points of a curve through `count` control points at
    // t = 0, 0.2, ..., 1, evaluated in single precision.
    void AddCurve(const ft::FTPoint* controls, int count);

    FTVector<FTFlatPoint> points;
};

}  // namespace ks::glyph

#endif
