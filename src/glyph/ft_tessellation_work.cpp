// SPDX-License-Identifier: MIT
#include "glyph/ft_tessellation_work.h"

#include <algorithm>
#include <vector>

#include "glyph/ft_vectoriser.h"
#include "ksfontmgr/font_limits.h"

namespace ks::glyph {

namespace {

struct Edge {
    double x0, y0, x1, y1;
    // Extents along x (0) and y (1).
    double lo[2], hi[2];
    uint32_t contour, index, contourSize;
};

// Which side of a -> b the point c lies on: > 0 left, < 0 right, 0 on the line.
double Orientation(double ax, double ay, double bx, double by, double cx, double cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

int Sign(double v) { return (v > 0) - (v < 0); }

// The two edges share a point; their boxes overlap, so collinear edges do.
bool Meet(const Edge& a, const Edge& b) {
    const int d1 = Sign(Orientation(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0));
    const int d2 = Sign(Orientation(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1));
    const int d3 = Sign(Orientation(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0));
    const int d4 = Sign(Orientation(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1));
    return d1 * d2 <= 0 && d3 * d4 <= 0;
}

// Consecutive edges of one contour share their joint by construction.
bool Neighbours(const Edge& a, const Edge& b) {
    if (a.contour != b.contour) return false;
    const uint32_t d = a.index > b.index ? a.index - b.index : b.index - a.index;
    return d == 1 || d + 1 == a.contourSize;
}

std::vector<Edge> EdgesOf(const FTVectoriser& vectoriser) {
    std::vector<Edge> edges;
    edges.reserve(vectoriser.PointCount());
    for (int c = 0; c < vectoriser.ContourCount(); ++c) {
        const FTOutlineContour& contour = *vectoriser.Contour(c);
        const uint64_t n = contour.PointCount();
        if (n < 2) continue;
        for (uint64_t i = 0; i < n; ++i) {
            const ft::FTPoint p = contour.Point(i), q = contour.Point(i + 1 == n ? 0 : i + 1);
            edges.push_back({p.x,
                             p.y,
                             q.x,
                             q.y,
                             {std::min(p.x, q.x), std::min(p.y, q.y)},
                             {std::max(p.x, q.x), std::max(p.y, q.y)},
                             uint32_t(c),
                             uint32_t(i),
                             uint32_t(n)});
        }
    }
    return edges;
}

// Pairs of edges whose extents along `axis` overlap: the tests a sweep
// along it makes. Pairs that start at the same place count twice.
uint64_t OverlappingPairs(const std::vector<Edge>& edges, int axis) {
    std::vector<double> starts;
    starts.reserve(edges.size());
    for (const Edge& e : edges) starts.push_back(e.lo[axis]);
    std::sort(starts.begin(), starts.end());
    uint64_t pairs = 0;
    for (const Edge& e : edges) {
        const auto first = std::lower_bound(starts.begin(), starts.end(), e.lo[axis]);
        const auto last = std::upper_bound(first, starts.end(), e.hi[axis]);
        pairs += uint64_t(last - first) - 1;
    }
    return pairs;
}

}  // namespace

TessellationWork EstimateTessellationWork(const FTVectoriser& vectoriser) {
    return EstimateTessellationWork(vectoriser, KS_GLYPH_TESSELLATION_WORK_LIMIT);
}

TessellationWork EstimateTessellationWork(const FTVectoriser& vectoriser, uint64_t limit) {
    TessellationWork work;
    work.vertices = vectoriser.PointCount();
    std::vector<Edge> edges = EdgesOf(vectoriser);
    const uint64_t pairsX = OverlappingPairs(edges, 0);
    const uint64_t pairsY = OverlappingPairs(edges, 1);
    const int along = pairsX <= pairsY ? 0 : 1;
    const int across = 1 - along;
    work.pairTests = std::min(pairsX, pairsY);
    if (work.pairTests > KS_GLYPH_TESSELLATION_PAIR_LIMIT) {
        work.overBound = true;
        return work;
    }

    std::sort(edges.begin(), edges.end(),
              [along](const Edge& a, const Edge& b) { return a.lo[along] < b.lo[along]; });
    // The extents the sweep compares, kept together: most tests end there.
    struct Active {
        double hi, acrossLo, acrossHi;
        const Edge* edge;
    };
    std::vector<Active> active;
    for (const Edge& edge : edges) {
        size_t kept = 0;
        for (const Active& other : active) {
            if (other.hi < edge.lo[along]) continue;  // behind the sweep for good
            active[kept++] = other;
            if (other.acrossHi < edge.lo[across] || edge.hi[across] < other.acrossLo) continue;
            if (Neighbours(*other.edge, edge) || !Meet(*other.edge, edge)) continue;
            ++work.meetings;
            if (work.Work() > limit) {
                work.overBound = true;
                return work;
            }
        }
        active.resize(kept);
        active.push_back({edge.hi[along], edge.lo[across], edge.hi[across], &edge});
    }
    return work;
}

}  // namespace ks::glyph
