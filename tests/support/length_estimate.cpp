// SPDX-License-Identifier: MIT
#include "support/length_estimate.h"

LengthEstimate EstimateLength(const KsString& text, const KsString& fontName, EFontType type,
                              bool fixedWidthRule, bool skipHeightRatio) {
    // Outputs start at values the function never leaves, so that one it
    // forgets to write shows.
    LengthEstimate e{-7, -7, -7, -7, -7, -7, fixedWidthRule, EPRCCharSet(-7), false};
    e.length = FontLibEstimateLength(skipHeightRatio, text, fontName, type, e.lineSpacing, e.charSpacing,
                                     e.descent, e.ascent, e.heightRatio, e.fixedWidth, e.charSet, e.done);
    return e;
}
