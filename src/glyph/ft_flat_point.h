// SPDX-License-Identifier: MIT
// FTFlatPoint: a point of a flattened contour or of a tessellated piece, in
// 26.6 units. Such points are exact in single precision (on-curve points
// pass through float on their way in, curve points are evaluated in float)
// and are drawn as floats, so a third of an FTPoint's storage loses nothing.
#ifndef KSFONTMGR_GLYPH_FT_FLAT_POINT_H
#define KSFONTMGR_GLYPH_FT_FLAT_POINT_H

#include "freetype/ft_face.h"

namespace ks::glyph {

struct FTFlatPoint {
    float x = 0;
    float y = 0;

    FTFlatPoint() = default;
    explicit FTFlatPoint(const ft::FTPoint& p) : x(float(p.x)), y(float(p.y)) {}
    // z is always 0.
    ft::FTPoint Widened() const { return ft::FTPoint(x, y, 0); }
    bool operator==(const FTFlatPoint&) const = default;
};

}  // namespace ks::glyph

#endif
