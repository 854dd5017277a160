// SPDX-License-Identifier: MIT
// What a face can show: the characters its charmap maps, kept compactly,
// the scripts' code pages its OS/2 table claims, and its design class.
#ifndef KSFONTMGR_REGISTRY_FACE_COVERAGE_H
#define KSFONTMGR_REGISTRY_FACE_COVERAGE_H

#include <cstdint>
#include <vector>

#include "ksfontmgr/ks_string.h"

namespace ks::registry {

// A set of 16-bit character codes (text reaches the engine as UTF-16 code
// units, so nothing above U+FFFF is ever looked up). Kept as sorted ranges;
// a set too scattered for ranges within kCoverageByteBound is kept as one
// bit per code instead, so a face costs at most kCoverageByteBound bytes.
class CharCoverage {
public:
    static constexpr uint32_t kCoverageByteBound = 8192;

    // From codes in ascending order (duplicates allowed).
    static CharCoverage FromSortedCodes(const std::vector<uint16_t>& codes);

    bool Contains(uint32_t code) const;
    // How many codes of [first, last] the set holds.
    uint32_t CountIn(uint32_t first, uint32_t last) const;
    bool IsEmpty() const { return ranges_.empty() && bits_.empty(); }
    // Bytes held for the codes: never above kCoverageByteBound.
    uint32_t ByteSize() const { return uint32_t(ranges_.size() * sizeof(Range) + bits_.size()); }

private:
    struct Range {
        uint16_t first;
        uint16_t last;
    };
    std::vector<Range> ranges_;  // ascending, disjoint, not adjacent
    std::vector<uint8_t> bits_;  // 8192 bytes when used instead of ranges_
};

// The design class a face's OS/2 table gives (PANOSE, then the IBM family
// class), and a fixed pitch from FreeType.
enum class DesignClass : uint8_t { Unknown, Sans, Serif, Mono };

// The OS/2 code page bits (ulCodePageRange1) that say which CJK writing a
// face was made for.
inline constexpr uint32_t kCodePageJapanese = 1u << 17;
inline constexpr uint32_t kCodePageSimplifiedChinese = 1u << 18;
inline constexpr uint32_t kCodePageKorean = (1u << 19) | (1u << 21);
inline constexpr uint32_t kCodePageTraditionalChinese = 1u << 20;

struct FaceCoverage {
    CharCoverage Characters;
    uint32_t CodePages = 0;
    DesignClass Class = DesignClass::Unknown;
    // A symbol charmap maps private codes: such a face never stands in.
    bool SymbolCharmap = false;
};

// Opens face `faceIndex` of `path` once and reads its coverage through the
// charmap the glyph engine uses (the active one, else the first). A file
// that does not open covers nothing.
FaceCoverage ReadFaceCoverage(const KsString& path, int faceIndex);

}  // namespace ks::registry

#endif
