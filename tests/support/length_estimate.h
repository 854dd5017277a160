// SPDX-License-Identifier: MIT
// FontLibEstimateLength with its outputs gathered in one value.
#ifndef KS_TEST_SUPPORT_LENGTH_ESTIMATE_H
#define KS_TEST_SUPPORT_LENGTH_ESTIMATE_H

#include "ksfontmgr/ksfontmgr.h"

struct LengthEstimate {
    float length;
    float lineSpacing;
    float charSpacing;
    float descent;
    float ascent;
    float heightRatio;
    bool fixedWidth;
    EPRCCharSet charSet;
    bool done;
};

// `fixedWidthRule` is the tenth argument on entry.
LengthEstimate EstimateLength(const KsString& text, const KsString& fontName, EFontType type,
                              bool fixedWidthRule = false, bool skipHeightRatio = false);

#endif
