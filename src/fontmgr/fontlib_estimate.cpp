// FontLibEstimateLength: the length of a text in a font, measured with the
// font when it is installed, else estimated from CAD font metrics.
#include <cmath>

#include "fontmgr/font_mgr.h"
#include "ksfontmgr/fontlib.h"

namespace ks::fontmgr {

using estimate::KsDataFont;

namespace {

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

bool MeasuresByReferenceHeight(EFontType type) {
    return type == KS_FONT_TYPE_TRUETYPE || type == KS_FONT_TYPE_POSTSCRIPT;
}

// In units of the reference height (TrueType, PostScript) or of the ascent.
KsLengthEstimate EstimateFromMetrics(const KsDataFont& font, const KsString& text, EFontType type,
                                     bool skipHeightRatio, bool fixedWidthRule) {
    KsLengthEstimate estimate;
    estimate.lineSpacing = font.Metric(estimate::KS_METRIC_LINE_SPACING);
    estimate.charSpacing = font.Metric(estimate::KS_METRIC_CHAR_SPACING);
    float nominalWidth = font.Metric(estimate::KS_METRIC_NOMINAL_WIDTH);
    estimate.descent = std::fabs(font.Metric(estimate::KS_METRIC_DESCENT));
    const float ascent = font.Metric(estimate::KS_METRIC_ASCENT);
    estimate.ascent = font.Metric(estimate::KS_METRIC_ASCENT_MORE) + ascent;
    const float referenceHeight = font.Metric(estimate::KS_METRIC_REFERENCE_HEIGHT);
    estimate.charSet = font.CharSet;
    nominalWidth /= estimate.ascent;
    if (!skipHeightRatio && estimate.ascent != 0 && !MeasuresByReferenceHeight(type))
        estimate.heightRatio = referenceHeight / ascent;
    const float unit = MeasuresByReferenceHeight(type) ? referenceHeight : ascent;
    estimate.length = font.TextWidth(text, type == KS_FONT_TYPE_CATIA && fixedWidthRule) / unit;
    estimate.ascent /= unit;
    estimate.descent /= unit;
    estimate.fixedWidth = nominalWidth != 0;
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
    return EstimateFromMetrics(*font, text, type, skipHeightRatio, fixedWidthRule);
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
