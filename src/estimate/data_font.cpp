#include "estimate/data_font.h"

#include <algorithm>
#include <set>

namespace ks::estimate {

namespace {

constexpr char16_t kSpace = 0x0020;
constexpr char16_t kIdeographicSpace = 0x3000;

bool IsFullWidthForm(char16_t code) {
    return (code >= 0xFF02 && code <= 0xFF5F) || code == kIdeographicSpace;
}

}  // namespace

float KsDataFont::Metric(int index) const {
    switch (index) {
        case KS_METRIC_LINE_SPACING:
            return LineSpacing;
        case KS_METRIC_CHAR_SPACING:
            return CharSpacing;
        case KS_METRIC_NOMINAL_WIDTH:
            return CharRanges.Count() == 1 ? CharRanges[0].width : Ascent;
        case KS_METRIC_ASCENT:
            return Ascent;
        case KS_METRIC_ASCENT_MORE:
            return AscentMore;
        case KS_METRIC_DESCENT:
            return Descent;
        case KS_METRIC_REFERENCE_HEIGHT:
            return ReferenceHeight;
        default:
            return 0;
    }
}

float KsDataFont::TextWidth(const KsString& text, bool fixedWidth) const {
    const uint32_t n = text.Length();
    if (n == 0) return 0;
    float sum;
    if (fixedWidth && FixedWidth != 0) {
        sum = FullWidthAsAscent ? FullWidthRuleSum(text.Data(), n) : float(n) * FixedWidth;
    } else if (CharRanges.Count() == 1) {
        // 64-bit: a long text times a wide entry must not overflow.
        sum = float(uint64_t(n) * CharRanges[0].width);
    } else {
        sum = CharWidthSum(text.Data(), n);
    }
    if (sum != 0) sum += CharSpacing * Ascent * float(n - 1);
    return sum;
}

float KsDataFont::FullWidthRuleSum(const char16_t* text, uint32_t n) const {
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i) sum += IsFullWidthForm(text[i]) ? Ascent : CharWidth(text[i]);
    return sum;
}

float KsDataFont::CharWidthSum(const char16_t* text, uint32_t n) const {
    float sum = 0;
    for (uint32_t i = 0; i < n; ++i) sum += CharWidth(text[i]);
    return sum;
}

// Every code looked up is cached, misses included: the ranges are fixed once
// the record is built, so a cached answer never goes stale. The cache is kept
// in code order, so a long text costs a binary search per character.
float KsDataFont::CharWidth(char16_t code) const {
    if (CharRanges.Count() == 0) return 0;
    const KsCharWidth* slot = CacheSlot(code);
    if (slot != WidthCache.end() && slot->code == code) return slot->width;
    uint16_t width = 0;
    if (!RangeWidth(code, width) && code == kIdeographicSpace) width = uint16_t(CharWidth(kSpace));
    CacheWidth(code, width);
    return width;
}

const KsCharWidth* KsDataFont::CacheSlot(char16_t code) const {
    return std::lower_bound(WidthCache.begin(), WidthCache.end(), code,
                            [](const KsCharWidth& entry, char16_t c) { return entry.code < c; });
}

void KsDataFont::CacheWidth(char16_t code, uint16_t width) const {
    const size_t at = size_t(CacheSlot(code) - WidthCache.begin());
    WidthCache.Add({code, width});
    std::rotate(WidthCache.begin() + at, WidthCache.end() - 1, WidthCache.end());
}

// A sweep over the entries' ends in code order: at each end the covering
// entry of lowest file position gives the width up to the next end. Entries
// whose first code is above their last cover nothing and are left out.
void KsDataFont::BuildIntervals() const {
    struct End {
        uint32_t code;  // first code, or one past the last
        uint32_t entry;
        bool opens;
    };
    std::vector<End> ends;
    ends.reserve(size_t(CharRanges.Count()) * 2);
    for (uint32_t i = 0; i < CharRanges.Count(); ++i) {
        const KsCharRange& range = CharRanges[i];
        if (range.first > range.last) continue;
        ends.push_back({range.first, i, true});
        ends.push_back({uint32_t(range.last) + 1, i, false});
    }
    std::sort(ends.begin(), ends.end(), [](const End& a, const End& b) { return a.code < b.code; });
    intervals_.clear();
    intervals_.push_back({0, 0, false});
    std::set<uint32_t> open;  // entries covering the current code, by file position
    for (size_t at = 0; at < ends.size();) {
        const uint32_t code = ends[at].code;
        for (; at < ends.size() && ends[at].code == code; ++at) {
            if (ends[at].opens)
                open.insert(ends[at].entry);
            else
                open.erase(ends[at].entry);
        }
        if (code > 0xFFFF) break;
        const KsWidthInterval next{
            uint16_t(code), open.empty() ? uint16_t(0) : CharRanges[*open.begin()].width, !open.empty()};
        KsWidthInterval& last = intervals_.back();
        if (last.covered == next.covered && last.width == next.width) continue;
        if (last.first == next.first)
            last = next;
        else
            intervals_.push_back(next);
    }
    intervals_.shrink_to_fit();
    indexedRanges_ = CharRanges.Count();
}

bool KsDataFont::RangeWidth(char16_t code, uint16_t& width) const {
    if (CharRanges.Count() > kIndexedRanges) {
        if (indexedRanges_ != CharRanges.Count() || intervals_.empty()) BuildIntervals();
        // The last interval that starts at or before the code.
        const auto after =
            std::upper_bound(intervals_.begin(), intervals_.end(), code,
                             [](char16_t c, const KsWidthInterval& in) { return c < in.first; });
        const KsWidthInterval& in = *(after - 1);
        if (in.covered) width = in.width;
        return in.covered;
    }
    for (const KsCharRange& range : CharRanges) {
        if (range.first <= code && code <= range.last) {
            width = range.width;
            return true;
        }
    }
    return false;
}

void KsDataFont::Normalise() {
    if (Ascent == 0 && ReferenceHeight != 0) Ascent = ReferenceHeight;
    if (ReferenceHeight == 0 && Ascent != 0) ReferenceHeight = Ascent;
    if (ReferenceHeight == 0) ReferenceHeight = 1;
    if (Ascent == 0) Ascent = 1;
}

bool KsDataFont::Answers(const KsString& name, EFontType type) const {
    return (Type == type || RequestType == type) && FontName.Compare(name.Data()) == 0;
}

}  // namespace ks::estimate
