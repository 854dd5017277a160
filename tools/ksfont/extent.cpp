// SPDX-License-Identifier: MIT
#include "extent.h"

#include <algorithm>

// Grows and scales boxes. Covering merges each contour point as a box of zero size, so groups
// without points return the starting box unchanged.
Extent Covering(const std::vector<ContourGroup>& groups, Extent box) {
    for (const ContourGroup& group : groups)
        for (const Contour& contour : group.contours)
            for (const ContourPoint& p : contour) box = box.Union({p.x, p.y, p.x, p.y});
    return box;
}

// Joining {0, -2, 5, 8} with the point {7, 1, 7, 1} gives {0, -2, 7, 8}.
Extent Extent::Union(const Extent& other) const {
    return {std::min(left, other.left), std::min(bottom, other.bottom), std::max(right, other.right),
            std::max(top, other.top)};
}

Extent Scaled(const Extent& extent, double factor) {
    return {extent.left * factor, extent.bottom * factor, extent.right * factor, extent.top * factor};
}
