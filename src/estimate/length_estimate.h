// SPDX-License-Identifier: MIT
// The length of a text and the line metrics of a CAD font, from its
// metrics record.
#ifndef KSFONTMGR_ESTIMATE_LENGTH_ESTIMATE_H
#define KSFONTMGR_ESTIMATE_LENGTH_ESTIMATE_H

#include "estimate/data_font.h"
#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_string.h"

namespace ks::estimate {

// The outputs, at the values they keep when nothing is found.
struct KsLengthEstimate {
    float length = 0;
    float lineSpacing = 0.1f;
    float charSpacing = 0;
    float descent = 0;
    float ascent = 0;
    float heightRatio = 1;
    bool fixedWidth = false;
    EPRCCharSet charSet = KS_PRC_CHARSET_NOT_SET;
};

// In units of the reference height (TrueType, PostScript) or of the ascent.
// `fixedWidthRule` (the host's fixed-width flag) sums a CATIA font's fixed
// width per character, as KsDataFont::TextWidth does; other types ignore it.
KsLengthEstimate EstimateFromMetrics(const KsDataFont& font, const KsString& text, EFontType type,
                                     bool skipHeightRatio, bool fixedWidthRule);

}  // namespace ks::estimate

#endif
