// SPDX-License-Identifier: MIT
#include "estimate/length_estimate.h"

#include <cmath>

namespace ks::estimate {
namespace {

// Turns a metrics record and a text into a length and line metrics. One divisor, picked by font
// type, scales the length, ascent and descent, while the line and character spacing leave as the
// record gives them.
bool MeasuresByReferenceHeight(EFontType type) {
    return type == KS_FONT_TYPE_TRUETYPE || type == KS_FONT_TYPE_POSTSCRIPT;
}

}  // namespace

KsLengthEstimate EstimateFromMetrics(const KsDataFont& font, const KsString& text, EFontType type,
                                     bool skipHeightRatio, bool fixedWidthRule) {
    KsLengthEstimate estimate;
    estimate.lineSpacing = font.Metric(KS_METRIC_LINE_SPACING);
    estimate.charSpacing = font.Metric(KS_METRIC_CHAR_SPACING);
    float nominalWidth = font.Metric(KS_METRIC_NOMINAL_WIDTH);
    // The descent comes out non-negative whichever sign the record uses.
    estimate.descent = std::fabs(font.Metric(KS_METRIC_DESCENT));
    const float ascent = font.Metric(KS_METRIC_ASCENT);
    estimate.ascent = font.Metric(KS_METRIC_ASCENT_MORE) + ascent;
    const float referenceHeight = font.Metric(KS_METRIC_REFERENCE_HEIGHT);
    estimate.charSet = font.CharSet;
    nominalWidth /= estimate.ascent;
    if (!skipHeightRatio && estimate.ascent != 0 && !MeasuresByReferenceHeight(type))
        estimate.heightRatio = referenceHeight / ascent;
    // Taken from the plain ascent, not the sum above: with ascent 800 and 200 more, a CATIA font's
    // estimate.ascent becomes 1000 / 800 = 1.25.
    const float unit = MeasuresByReferenceHeight(type) ? referenceHeight : ascent;
    estimate.length = font.TextWidth(text, type == KS_FONT_TYPE_CATIA && fixedWidthRule) / unit;
    estimate.ascent /= unit;
    estimate.descent /= unit;
    estimate.fixedWidth = nominalWidth != 0;
    return estimate;
}

}  // namespace ks::estimate
