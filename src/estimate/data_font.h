// SPDX-License-Identifier: MIT
// KsDataFont: one CAD font's metrics, from the data font file or a table.
#ifndef KSFONTMGR_ESTIMATE_DATA_FONT_H
#define KSFONTMGR_ESTIMATE_DATA_FONT_H

#include <cstdint>
#include <vector>

#include "ksfontmgr/font_types.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "platform/geom_alloc.h"

namespace ks::estimate {

struct KsCharRange {
    uint16_t first;
    uint16_t last;
    uint16_t width;
};

struct KsCharWidth {
    uint16_t code;
    uint16_t width;
};

// CharRanges as disjoint intervals in code order, each from `first` up to
// the next interval's first code, with the width of the first entry in file
// order that covers it.
struct KsWidthInterval {
    uint16_t first;
    uint16_t width;
    bool covered;  // false where no entry covers the codes
};

// Selectors of KsDataFont::Metric.
enum KsDataFontMetric : int {
    KS_METRIC_LINE_SPACING = 0,
    KS_METRIC_CHAR_SPACING = 1,
    KS_METRIC_NOMINAL_WIDTH = 2,
    KS_METRIC_ASCENT = 3,
    KS_METRIC_ASCENT_MORE = 4,
    KS_METRIC_DESCENT = 5,
    KS_METRIC_REFERENCE_HEIGHT = 6,
};

struct KsDataFont {
    uint32_t refs = 0;  // first field: C_ptr counts here
    KsString FontName;
    EFontType Type = KS_FONT_TYPE_NONE;
    EPRCCharSet CharSet = KS_PRC_CHARSET_NOT_SET;
    float Ascent = 0;
    float AscentMore = 0;
    float Descent = 0;
    float ReferenceHeight = 0;
    float LineSpacing = 0;
    float CharSpacing = 0;
    float FixedWidth = 0;
    bool FullWidthAsAscent = false;
    KsSArray<KsCharRange, KsPlainStorage<KsCharRange>> CharRanges;
    // Widths looked up so far, in code order; filled by the const queries.
    mutable KsSArray<KsCharWidth, platform::KsKernelStorage<KsCharWidth>> WidthCache;
    // The type the record was made for; a "Type" key may change Type, and
    // the record must still be found again by the request that made it.
    EFontType RequestType = KS_FONT_TYPE_NONE;

    KsDataFont() = default;
    KsDataFont(const KsString& name, EFontType type) : FontName(name), Type(type), RequestType(type) {}

    // Any selector outside KsDataFontMetric gives 0.
    float Metric(int index) const;
    // Sum of the widths of `text`, in font units, with the character spacing.
    float TextWidth(const KsString& text, bool fixedWidth) const;
    float CharWidth(char16_t code) const;
    // Gives Ascent and ReferenceHeight usable values (never 0).
    void Normalise();
    bool Answers(const KsString& name, EFontType type) const;

    // Records with more entries than this look widths up in an interval
    // index, built on the first lookup, instead of searching the list.
    static constexpr uint32_t kIndexedRanges = 16;

private:
    // The first cache entry whose code is not below `code`.
    const KsCharWidth* CacheSlot(char16_t code) const;
    void CacheWidth(char16_t code, uint16_t width) const;
    void CacheWidths(std::vector<KsCharWidth>& found) const;
    // The width from the entries, with the ideographic space rule.
    uint16_t UncachedWidth(char16_t code) const;
    float WidthSum(const char16_t* text, uint32_t n, bool fullWidthRule) const;
    bool RangeWidth(char16_t code, uint16_t& width) const;
    float FullWidthRuleSum(const char16_t* text, uint32_t n) const;
    float CharWidthSum(const char16_t* text, uint32_t n) const;
    void BuildIntervals() const;

    // Beside CharRanges, for the entries it had when built.
    mutable std::vector<KsWidthInterval> intervals_;
    mutable uint32_t indexedRanges_ = 0;
};

}  // namespace ks::estimate

#endif
