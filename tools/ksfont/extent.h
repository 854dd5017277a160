// SPDX-License-Identifier: MIT
// Extent: an axis-aligned box in y-up units, and the boxes of contours.
#ifndef KSFONT_EXTENT_H
#define KSFONT_EXTENT_H

#include <vector>

#include "contour_recorder.h"

struct Extent {
    double left;
    double bottom;
    double right;
    double top;

    double Width() const { return right - left; }
    double Height() const { return top - bottom; }
    Extent Union(const Extent& other) const;
};

// `base` grown to cover every point of `groups`.
Extent Covering(const std::vector<ContourGroup>& groups, Extent base);

Extent Scaled(const Extent& extent, double factor);

#endif
