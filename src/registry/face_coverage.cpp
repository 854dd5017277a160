// SPDX-License-Identifier: MIT
#include "registry/face_coverage.h"

#include <algorithm>
#include <bit>
#include <memory>
#include <utility>

#include "freetype/ft_face.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

#include FT_TRUETYPE_TABLES_H

namespace ks::registry {

namespace {

// Works out which 16-bit character codes a font face maps, along with its code page bits and a
// rough design class. ReadFaceCoverage opens a face by path and passes it to CoverageOfFace, which
// walks the charmap and gives the ordered codes to FromSortedCodes. A CharCoverage holds either
// sorted ranges or a bitmap, not both, and its queries choose by whether bits_ is empty.
// FromRanges and FromBits rebuild a set from either form and return nullopt for input that breaks
// that form's rules.
constexpr uint32_t kLargestCode = 0xFFFF;

// PANOSE family kind "Latin text", its serif styles from "normal sans" on,
// and its proportion "monospaced".
constexpr uint8_t kPanoseLatinText = 2;
constexpr uint8_t kPanoseFirstSans = 11;
constexpr uint8_t kPanoseLastSans = 13;
constexpr uint8_t kPanoseMonospaced = 9;
// IBM family classes: 1 to 7 serif kinds, 8 sans serif.
constexpr int kIbmLastSerif = 7;
constexpr int kIbmSans = 8;

// The most direct evidence goes first: the face's fixed-width flag, then PANOSE, then the IBM
// class. A Latin PANOSE whose serif style is 0 or 1 decides nothing and falls through to the IBM
// class.
DesignClass ClassOf(FT_Face face, const TT_OS2* os2) {
    if (FT_IS_FIXED_WIDTH(face)) return DesignClass::Mono;
    if (!os2) return DesignClass::Unknown;
    const FT_Byte* panose = os2->panose;
    if (panose[0] == kPanoseLatinText) {
        if (panose[3] == kPanoseMonospaced) return DesignClass::Mono;
        if (panose[1] >= kPanoseFirstSans && panose[1] <= kPanoseLastSans) return DesignClass::Sans;
        if (panose[1] >= 2 && panose[1] < kPanoseFirstSans) return DesignClass::Serif;
    }
    // The class is the high byte, the subclass the low one: 0x0805 gives 8, sans serif.
    const int ibmClass = os2->sFamilyClass >> 8;
    if (ibmClass == kIbmSans) return DesignClass::Sans;
    if (ibmClass >= 1 && ibmClass <= kIbmLastSerif) return DesignClass::Serif;
    return DesignClass::Unknown;
}

// A coverage of its own.
class OwnedCoverage final : public CoverageSource {
public:
    explicit OwnedCoverage(FaceCoverage coverage) : coverage_(std::move(coverage)) {}
    // The index is ignored, as there is a single coverage to give.
    const FaceCoverage& At(uint32_t) const override { return coverage_; }

private:
    const FaceCoverage coverage_;
};

}  // namespace

SharedCoverage::SharedCoverage(FaceCoverage coverage)
    : source_(std::make_shared<const OwnedCoverage>(std::move(coverage))) {}

CharCoverage CharCoverage::FromSortedCodes(const std::vector<uint16_t>& codes) {
    CharCoverage set;
    for (uint16_t code : codes) {
        // Extends the last range for a code that repeats or adjoins it: 5, 5, 6, 9 become 5-6 and
        // 9-9. This relies on ascending input.
        if (!set.ranges_.empty() && code <= uint32_t(set.ranges_.back().last) + 1) {
            set.ranges_.back().last = std::max(set.ranges_.back().last, code);
            continue;
        }
        set.ranges_.push_back({code, code});
    }
    // Ranges are kept while they take no more bytes than the bitmap would, which bounds the memory
    // of a scattered set.
    if (set.ranges_.size() * sizeof(Range) > kCoverageByteBound) {
        set.bits_.assign(kCoverageByteBound, 0);
        // Code 0x41 sets bit 1 of byte 8; 0xFFFF lands in byte 8191.
        for (uint16_t code : codes) set.bits_[code >> 3] |= uint8_t(1u << (code & 7));
        set.ranges_.clear();
        set.ranges_.shrink_to_fit();
    } else {
        set.ranges_.shrink_to_fit();
    }
    return set;
}

std::optional<CharCoverage> CharCoverage::FromRanges(std::vector<Range> ranges) {
    if (ranges.size() > kMaxRanges) return std::nullopt;
    int32_t lastBefore = kNoRangeBefore;
    for (const Range& range : ranges) {
        // Each range is checked against the end of the one before, because Contains searches by
        // halves and needs them in order.
        if (!MayFollow(lastBefore, range)) return std::nullopt;
        lastBefore = range.last;
    }
    CharCoverage set;
    set.ranges_ = std::move(ranges);
    return set;
}

bool CharCoverage::AreKeptBits(const uint8_t* bits, size_t size) {
    if (size != kCoverageByteBound) return false;
    // The runs of set bits, by the bits set after one clear.
    uint32_t runs = 0;
    unsigned before = 0;  // the last bit of the byte before
    for (size_t i = 0; i < size; ++i) {
        // Keeps the set bits whose lower neighbour is clear, one per run: 00110110 leaves
        // 00010010, two runs. The carried bit stops a run that crosses a byte boundary from
        // counting twice.
        runs += uint32_t(std::popcount(unsigned(bits[i] & ~((bits[i] << 1 | before) & 0xFF))));
        before = bits[i] >> 7;
    }
    // A bitmap with few enough runs is refused, since that set belongs in the range form.
    return runs > kMaxRanges;
}

std::optional<CharCoverage> CharCoverage::FromBits(const uint8_t* bits, size_t size) {
    if (!AreKeptBits(bits, size)) return std::nullopt;
    CharCoverage coverage;
    coverage.bits_.assign(bits, bits + size);
    return coverage;
}

bool CharCoverage::Contains(uint32_t code) const {
    if (code > kLargestCode) return false;
    if (!bits_.empty()) return (bits_[code >> 3] >> (code & 7)) & 1;
    // Finds the first range starting beyond the code, so the one before it is the sole candidate.
    // With 5-6 and 9-12, code 10 reaches the end and is tested against 9-12.
    auto after = std::upper_bound(ranges_.begin(), ranges_.end(), code,
                                  [](uint32_t c, const Range& r) { return c < r.first; });
    return after != ranges_.begin() && code <= std::prev(after)->last;
}

uint32_t CharCoverage::CountIn(uint32_t first, uint32_t last) const {
    // Besides limiting the count, the clamp lets the loop below end: with last at 0xFFFFFFFF,
    // ++code would wrap to 0.
    last = std::min(last, kLargestCode);
    uint32_t count = 0;
    if (!bits_.empty()) {
        for (uint32_t code = first; code <= last; ++code) count += Contains(code) ? 1 : 0;
        return count;
    }
    for (const Range& r : ranges_) {
        const uint32_t from = std::max<uint32_t>(first, r.first);
        const uint32_t to = std::min<uint32_t>(last, r.last);
        if (from <= to) count += to - from + 1;
    }
    return count;
}

FaceCoverage ReadFaceCoverage(const KsString& path, int faceIndex) {
    if (path.IsEmpty()) return {};
    const std::string narrow = platform::Utf16ToUtf8(path.Data());
    KS_TRACE_AT(kRegistry, 2, "%s: face %d opened for its coverage", narrow.c_str(), faceIndex);
    ft::FTFace face(narrow.c_str(), faceIndex);
    return face.Face() ? CoverageOfFace(face.Face()) : FaceCoverage();
}

FaceCoverage CoverageOfFace(FT_FaceRec_* ftFace) {
    FaceCoverage coverage;
    // FreeType selects a Unicode charmap on opening if there is one; otherwise the first charmap
    // is taken, and it stays selected on the caller's face.
    if (!ftFace->charmap && ftFace->num_charmaps > 0) FT_Set_Charmap(ftFace, ftFace->charmaps[0]);
    if (!ftFace->charmap) return coverage;
    coverage.SymbolCharmap = ftFace->charmap->encoding == FT_ENCODING_MS_SYMBOL;
    std::vector<uint16_t> codes;
    // Glyph index 0 is FreeType's sign that the charmap has no further codes.
    FT_UInt glyphIndex = 0;
    for (FT_ULong code = FT_Get_First_Char(ftFace, &glyphIndex); glyphIndex != 0 && code <= kLargestCode;
         code = FT_Get_Next_Char(ftFace, code, &glyphIndex))
        codes.push_back(uint16_t(code));
    // Charmaps list codes in ascending order; a broken one is put in order.
    if (!std::is_sorted(codes.begin(), codes.end())) std::sort(codes.begin(), codes.end());
    coverage.Characters = CharCoverage::FromSortedCodes(codes);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
    // FreeType marks a missing OS/2 table with version 0xFFFF, so its code page bits are not read.
    if (os2 && os2->version != 0xFFFF) coverage.CodePages = uint32_t(os2->ulCodePageRange1);
    coverage.Class = ClassOf(ftFace, os2);
    return coverage;
}

}  // namespace ks::registry
