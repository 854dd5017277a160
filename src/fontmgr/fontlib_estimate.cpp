// SPDX-License-Identifier: MIT
// FontLibEstimateLength: the length of a text in a font, measured with the
// font when it is installed, else estimated from CAD font metrics.
#include <cmath>

#include "estimate/length_estimate.h"
#include "fontmgr/font_mgr.h"
#include "ksfontmgr/fontlib.h"

namespace ks::fontmgr {

using estimate::KsDataFont;
using estimate::KsLengthEstimate;

namespace {

constexpr unsigned short kMeasureSize = 10;

// In capital heights of the font, as vector text lengths are.
KsLengthEstimate MeasureInstalledFont(const KsString& fontName, const KsString& text) {
    KsLengthEstimate estimate;
    KsFontKey key;
    if (!FontLibFindFontKey(fontName, kMeasureSize, char(0), key, KS_PRC_CHARSET_NOT_SET)) return estimate;
    if (!key.GetIsFontScaleBasedOnHeight()) return estimate;
    // Makes sure the key's vector font and its metrics exist.
    FontLibCreateTextByVector(key, KsString(u"a"), nullptr);
    const float scale = key.GetFontScale();
    // No vector font could be made (its file no longer opens): there is
    // nothing to measure, and 0 / 0 must not reach the host as line spacing.
    if (scale == 0) return estimate;
    estimate.ascent = key.GetFontAscent(true) * scale;
    estimate.descent = float(std::fabs(double(key.GetFontDescent(true)) * double(scale)));
    estimate.length = key.GetFontAdvance(text, true) * scale;
    estimate.lineSpacing = estimate.descent / estimate.ascent;
    return estimate;
}

KsLengthEstimate Estimate(const KsString& text, const KsString& fontName, EFontType type,
                          bool skipHeightRatio, bool fixedWidthRule) {
    if (!g_fontMgr) return {};
    // A copy of its own: cutting the marker changes the name in place.
    KsString baseName(fontName.Data());
    FontLibGetTypeFontFromName(baseName);
    if (FontLibExistFontName(fontName)) return MeasureInstalledFont(fontName, text);
    C_ptr<KsDataFont> font = g_fontMgr->FindDataFontMetrics(baseName, type);
    if (!font) return {};
    return estimate::EstimateFromMetrics(*font, text, type, skipHeightRatio, fixedWidthRule);
}

}  // namespace
}  // namespace ks::fontmgr

using namespace ks::fontmgr;

float FontLibEstimateLength(bool skipHeightRatio, const KsString& text, const KsString& fontName,
                            EFontType type, float& lineSpacing, float& charSpacing, float& descent,
                            float& ascent, float& heightRatio, bool& fixedWidth, EPRCCharSet& charSet,
                            bool& done) {
    const KsLengthEstimate estimate = Estimate(text, fontName, type, skipHeightRatio, fixedWidth);
    lineSpacing = estimate.lineSpacing;
    charSpacing = estimate.charSpacing;
    descent = estimate.descent;
    ascent = estimate.ascent;
    heightRatio = estimate.heightRatio;
    fixedWidth = estimate.fixedWidth;
    charSet = estimate.charSet;
    done = true;
    return estimate.length;
}
