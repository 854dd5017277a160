// SPDX-License-Identifier: MIT
#include "glyph/ft_outline_contour.h"

namespace ks::glyph {

namespace {

// Whole tag bytes are compared: a byte with any other bit set is skipped.
constexpr unsigned char kConicTag = FT_CURVE_TAG_CONIC;
constexpr unsigned char kOnTag = FT_CURVE_TAG_ON;
constexpr unsigned char kCubicTag = FT_CURVE_TAG_CUBIC;
// A curve becomes kCurveSteps + 1 points, t = 0, kCurveStep, ..., 1.
constexpr int kCurveSteps = 5;
constexpr float kCurveStep = 1.0f / kCurveSteps;

// Points taken as they are.
ft::FTPoint Exact(const FT_Vector& v) { return ft::FTPoint(double(v.x), double(v.y), 0); }

// On-curve points pass through single precision on their way in.
ft::FTPoint OnCurve(const FT_Vector& v) { return ft::FTPoint(float(v.x), float(v.y), 0); }

ft::FTPoint Midpoint(const ft::FTPoint& a, const ft::FTPoint& b) {
    return ft::FTPoint((a.x + b.x) * 0.5, (a.y + b.y) * 0.5, (a.z + b.z) * 0.5);
}

// de Casteljau's reduction of `count` values at t, s = 1 - t.
float Reduce(float* v, int count, float s, float t) {
    for (int level = count - 1; level > 0; --level)
        for (int j = 0; j < level; ++j) v[j] = s * v[j] + t * v[j + 1];
    return v[0];
}

}  // namespace

FTOutlineContour::FTOutlineContour(const FT_Vector* outline, const char* tags, int n) {
    auto tagOf = [tags](int i) { return static_cast<unsigned char>(tags[i]); };
    // Tag of the point after i, wrapping to the contour's first point.
    auto tagAfter = [&](int i) { return tagOf(i == n - 1 ? 0 : i + 1); };
    // Outline point i + step, or the first point added past the contour's end.
    auto ahead = [&](int i, int step) {
        return i + step < n ? Exact(outline[i + step]) : FirstAdded(outline);
    };

    for (int i = 0; i < n; ++i) {
        unsigned char tag = tagOf(i);
        if (tag == kOnTag || n < 2) {
            AddPoint(OnCurve(outline[i]));
            continue;
        }
        ft::FTPoint control = Exact(outline[i]);
        ft::FTPoint previous = (i == 0 || points.empty()) ? Exact(outline[n - 1]) : points.back().Widened();
        // A contour that starts and ends on conic controls starts on the
        // on-curve point implied between them, not on the last control.
        if (i == 0 && tag == kConicTag && tagOf(n - 1) == kConicTag)
            previous = Midpoint(Exact(outline[n - 1]), control);
        ft::FTPoint next = ahead(i, 1);

        if (tag == kCubicTag) {
            const ft::FTPoint cubic[4] = {previous, control, next, ahead(i, 2)};
            AddCurve(cubic, 4);
            ++i;  // the second control point is used up
            continue;
        }
        if (tag != kConicTag) continue;

        // A run of conic control points has an implied on-curve point
        // halfway between each two. The run ends at the contour's last
        // point: the contour closes on its first point added.
        while (tagAfter(i) == kConicTag && i < n - 1) {
            next = Midpoint(control, next);
            const ft::FTPoint conic[3] = {previous, control, next};
            AddCurve(conic, 3);
            ++i;
            previous = next;
            control = Exact(outline[i]);
            next = ahead(i, 1);
        }
        const ft::FTPoint conic[3] = {previous, control, next};
        AddCurve(conic, 3);
    }
    points.shrink_to_fit();
}

void FTOutlineContour::AddPoint(const ft::FTPoint& p) {
    FTFlatPoint flat(p);
    if (!points.empty() && points.back() == flat) return;
    points.push_back(flat);
}

ft::FTPoint FTOutlineContour::FirstAdded(const FT_Vector* outline) const {
    return points.empty() ? Exact(outline[0]) : points[0].Widened();
}

void FTOutlineContour::AddCurve(const ft::FTPoint* controls, int count) {
    for (int k = 0; k <= kCurveSteps; ++k) {
        float t = float(k) * kCurveStep;
        float s = 1.0f - t;
        float xs[4] = {};
        float ys[4] = {};
        for (int j = 0; j < count; ++j) {
            xs[j] = float(controls[j].x);
            ys[j] = float(controls[j].y);
        }
        AddPoint(ft::FTPoint(Reduce(xs, count, s, t), Reduce(ys, count, s, t), 0));
    }
}

}  // namespace ks::glyph
