// SPDX-License-Identifier: MIT
// FTPoint: the point and vector type of the glyph engine and of the face
// wrapper, three doubles.
#ifndef KSFONTMGR_FREETYPE_FT_POINT_H
#define KSFONTMGR_FREETYPE_FT_POINT_H

namespace ks::ft {

struct FTPoint {
    double x = 0, y = 0, z = 0;
    FTPoint() = default;
    FTPoint(double x, double y, double z = 0) : x(x), y(y), z(z) {}
    bool operator!=(const FTPoint& o) const { return x != o.x || y != o.y || z != o.z; }
    bool operator==(const FTPoint& o) const { return !(*this != o); }
};

}  // namespace ks::ft

#endif
