// SPDX-License-Identifier: MIT
// FTBounds: an axis-aligned box in the pixel units of a character size.
#ifndef KSFONTMGR_GLYPH_FT_BOUNDS_H
#define KSFONTMGR_GLYPH_FT_BOUNDS_H

#include <algorithm>

#include "freetype/ft_face.h"

namespace ks::glyph {

// Holds a box as its two corners in floats; string measuring shifts each glyph's box with Moved
// and gathers the results with Merge.
struct FTBounds {
    float lowerX = 0, lowerY = 0, lowerZ = 0;
    float upperX = 0, upperY = 0, upperZ = 0;

    FTBounds() = default;
    FTBounds(float lx, float ly, float lz, float ux, float uy, float uz)
        : lowerX(lx), lowerY(ly), lowerZ(lz), upperX(ux), upperY(uy), upperZ(uz) {}

    FTBounds Moved(const ft::FTPoint& by) const {
        return FTBounds(float(lowerX + by.x), float(lowerY + by.y), float(lowerZ + by.z),
                        float(upperX + by.x), float(upperY + by.y), float(upperZ + by.z));
    }

    // A default box is the point at the origin, not an empty set, so merging into one pulls the
    // origin in: x from 3 to 5 becomes 0 to 5.
    void Merge(const FTBounds& o) {
        lowerX = std::min(lowerX, o.lowerX);
        lowerY = std::min(lowerY, o.lowerY);
        lowerZ = std::min(lowerZ, o.lowerZ);
        upperX = std::max(upperX, o.upperX);
        upperY = std::max(upperY, o.upperY);
        upperZ = std::max(upperZ, o.upperZ);
    }

    bool operator==(const FTBounds&) const = default;
};

}  // namespace ks::glyph

#endif
