// SPDX-License-Identifier: MIT
// The work GLU's tessellator would do for a glyph's flattened contours,
// estimated before they go to it.
//
// GLU's sweep is cheap for a clean outline of any shape, but each place
// where two edges that are not neighbours meet (a crossing, a touch, an
// overlap) makes it split and splice its mesh and relabel every edge of a
// face loop, which can hold all of the glyph's vertices. The estimate is
// therefore meetings x vertices. Meetings are counted by a sweep along the
// axis that keeps fewer edges active, which stops as soon as the product
// passes the bound.
#ifndef KSFONTMGR_GLYPH_FT_TESSELLATION_WORK_H
#define KSFONTMGR_GLYPH_FT_TESSELLATION_WORK_H

#include <cstdint>

namespace ks::glyph {

class FTVectoriser;

struct TessellationWork {
    uint64_t vertices = 0;
    // Pairs of edges, not neighbours on one contour, that share a point;
    // counted up to the first that takes the estimate past the bound.
    uint64_t meetings = 0;
    // Pairs of edges whose extents overlap along the sweep's axis: what the
    // count itself costs.
    uint64_t pairTests = 0;
    // The estimate passed KS_GLYPH_TESSELLATION_WORK_LIMIT, or counting
    // would have tested more than KS_GLYPH_TESSELLATION_PAIR_LIMIT pairs.
    bool overBound = false;

    uint64_t Work() const { return meetings * vertices; }
};

// `limit` replaces KS_GLYPH_TESSELLATION_WORK_LIMIT, so that a measuring
// tool can count past it.
TessellationWork EstimateTessellationWork(const FTVectoriser& vectoriser);
TessellationWork EstimateTessellationWork(const FTVectoriser& vectoriser, uint64_t limit);

}  // namespace ks::glyph

#endif
