// SPDX-License-Identifier: MIT
// Width-preserving stand-ins: which keys carry a length factor, and the
// factor of a key and a text.
#include "estimate/length_estimate.h"
#include "fontmgr/font_mgr.h"
#include "glyph/ft_font.h"
#include "keys/font_objects.h"

namespace ks::fontmgr {

namespace {

// Without a type marker a stroke font name may be any CAD system's; their
// tables do not share names, so the first that knows it decides.
constexpr EFontType kUnmarkedTypes[] = {KS_FONT_TYPE_CATIA, KS_FONT_TYPE_UG, KS_FONT_TYPE_CREO};

}  // namespace

void KsFontMgr::KeepLengthOf(KsFontKey& key, KsFontResolution& record) {
    if (!record.StrokeFontWithoutOutline || record.Rule == EFontResolutionRule::MetricSubstitute) return;
    if (!key.IsValid()) return;
    EFontType type = KS_FONT_TYPE_NONE;
    if (record.RequestedType != KS_FONT_TYPE_NONE &&
        FindDataFontMetrics(record.SearchedName, record.RequestedType))
        type = record.RequestedType;
    // A name without marker reads as TrueType; its metrics are a CAD system's.
    const bool unmarked =
        record.RequestedType == KS_FONT_TYPE_NONE || record.RequestedType == KS_FONT_TYPE_TRUETYPE;
    for (EFontType candidate : kUnmarkedTypes) {
        if (type != KS_FONT_TYPE_NONE || !unmarked) break;
        if (FindDataFontMetrics(record.SearchedName, candidate)) type = candidate;
    }
    if (type == KS_FONT_TYPE_NONE) return;

    registry::StyleEntry& style = families_[key.FontFamilyIndex()].Styles[key.FontStyleIndex()];
    const uint16_t pointSize = style.Sizes[key.FontSizeIndex()].PointSize;
    int found = -1;
    for (uint32_t i = 0; i < style.Sizes.Count() && found == -1; ++i) {
        const registry::SizeEntry& entry = style.Sizes[int(i)];
        if (entry.PointSize == pointSize && entry.LengthOfType == type &&
            entry.LengthOf.CompareNoCase(record.SearchedName.Data()) == 0)
            found = int(i);
    }
    if (found == -1) {
        registry::SizeEntry entry;
        entry.PointSize = pointSize;
        entry.LengthOf = KsString(record.SearchedName.Data());
        entry.LengthOfType = type;
        found = style.Sizes.Add(entry);
    }
    key.SetSize(found);
    record.KeepsLength = true;
}

KsLengthFactor KsFontMgr::LengthFactor(const KsFontKey& key, const KsString& text, bool vector) {
    KsLengthFactor answer;
    if (!keepLength_) return answer;
    answer.Reason = EFontLengthFactor::NotAStandIn;
    if (!key.IsValid()) return answer;
    registry::SizeEntry& entry = keys::SizeEntryOf(*this, key);
    if (entry.LengthOf.IsEmpty()) return answer;
    answer.Reason = EFontLengthFactor::NothingToMeasure;
    C_ptr<estimate::KsDataFont> metrics = FindDataFontMetrics(entry.LengthOf, entry.LengthOfType);
    if (!metrics || text.IsEmpty()) return answer;
    const float scale = key.GetFontScale();  // makes the vector font
    C_ptr<KsFont> font = vector ? key.GetVectorFont() : key.GetBitmapFont();
    C_ptr<KsFont> vectorFont = key.GetVectorFont();
    if (!font || !vectorFont || scale == 0.0f) return answer;

    float measured;
    {
        keys::FallbackScope fallback(*this, key, font.Get(), vector);
        measured = font->Advance(text);
    }
    // The estimate is in capital heights; a bitmap font's pixels per capital
    // height follow from its em over the vector font's.
    float estimated = estimate::EstimateFromMetrics(*metrics, text, entry.LengthOfType, false, false).length;
    if (vector) {
        measured *= scale;
    } else {
        const float vectorEm = float(vectorFont->Font()->CharSize().CharSize());
        const float bitmapEm = float(font->Font()->CharSize().CharSize());
        if (vectorEm == 0.0f) return answer;
        estimated = estimated / scale * bitmapEm / vectorEm;
    }
    if (!(measured > 0.0f) || !(estimated > 0.0f)) return answer;
    answer.EstimatedLength = estimated;
    answer.StandInLength = measured;
    answer.Ratio = estimated / measured;
    if (answer.Ratio < KS_LENGTH_FACTOR_MIN || answer.Ratio > KS_LENGTH_FACTOR_MAX) {
        answer.Reason = EFontLengthFactor::OutOfBounds;
        return answer;
    }
    answer.Reason = EFontLengthFactor::Applied;
    answer.Factor = answer.Ratio;
    return answer;
}

}  // namespace ks::fontmgr
