// SPDX-License-Identifier: MIT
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

float KsDataFont::FullWidthRuleSum(const char16_t* text, uint32_t n) const { return WidthSum(text, n, true); }

float KsDataFont::CharWidthSum(const char16_t* text, uint32_t n) const { return WidthSum(text, n, false); }

// The widths a text needs that the cache lacks go into it together once the
// text is summed: a text of many new codes costs one merge, not a shift of
// the cache for each.
float KsDataFont::WidthSum(const char16_t* text, uint32_t n, bool fullWidthRule) const {
    float sum = 0;
    std::vector<KsCharWidth> found;
    for (uint32_t i = 0; i < n; ++i) {
        const char16_t code = text[i];
        if (fullWidthRule && IsFullWidthForm(code)) {
            sum += Ascent;
        } else if (CharRanges.Count() != 0) {
            const KsCharWidth* slot = CacheSlot(code);
            if (slot != WidthCache.end() && slot->code == code) {
                sum += slot->width;
            } else {
                found.push_back({code, UncachedWidth(code)});
                sum += found.back().width;
            }
        }
    }
    CacheWidths(found);
    return sum;
}

// Every code looked up is cached, misses included: the ranges are fixed once
// the record is built, so a cached answer never goes stale. The cache is kept
// in code order, so a long text costs a binary search per character.
float KsDataFont::CharWidth(char16_t code) const {
    if (CharRanges.Count() == 0) return 0;
    const KsCharWidth* slot = CacheSlot(code);
    if (slot != WidthCache.end() && slot->code == code) return slot->width;
    const uint16_t width = UncachedWidth(code);
    CacheWidth(code, width);
    return width;
}

uint16_t KsDataFont::UncachedWidth(char16_t code) const {
    uint16_t width = 0;
    if (!RangeWidth(code, width) && code == kIdeographicSpace) width = uint16_t(CharWidth(kSpace));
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

// Each new code once (a code may have come twice, or been cached meanwhile
// by the ideographic space rule), merged from the back into the grown cache.
void KsDataFont::CacheWidths(std::vector<KsCharWidth>& found) const {
    const auto byCode = [](const KsCharWidth& a, const KsCharWidth& b) { return a.code < b.code; };
    std::sort(found.begin(), found.end(), byCode);
    found.erase(std::unique(found.begin(), found.end(),
                            [](const KsCharWidth& a, const KsCharWidth& b) { return a.code == b.code; }),
                found.end());
    found.erase(std::remove_if(found.begin(), found.end(),
                               [this](const KsCharWidth& entry) {
                                   const KsCharWidth* slot = CacheSlot(entry.code);
                                   return slot != WidthCache.end() && slot->code == entry.code;
                               }),
                found.end());
    if (found.empty()) return;
    size_t old = WidthCache.Count();
    for (size_t i = 0; i < found.size(); ++i) WidthCache.Add({0, 0});
    KsCharWidth* cache = WidthCache.begin();
    size_t to = WidthCache.Count();
    size_t from = found.size();
    while (from > 0) {
        if (old > 0 && cache[old - 1].code > found[from - 1].code)
            cache[--to] = cache[--old];
        else
            cache[--to] = found[--from];
    }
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
