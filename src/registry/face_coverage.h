// SPDX-License-Identifier: MIT
// What a face can show: the characters its charmap maps, kept compactly,
// the scripts' code pages its OS/2 table claims, and its design class.
#ifndef KSFONTMGR_REGISTRY_FACE_COVERAGE_H
#define KSFONTMGR_REGISTRY_FACE_COVERAGE_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "ksfontmgr/ks_string.h"

struct FT_FaceRec_;  // FreeType's FT_Face points to one

namespace ks::registry {

// A set of 16-bit character codes (text reaches the engine as UTF-16 code
// units, so nothing above U+FFFF is ever looked up). Kept as sorted ranges;
// a set too scattered for ranges within kCoverageByteBound is kept as one
// bit per code instead, so a face costs at most kCoverageByteBound bytes.
class CharCoverage {
public:
    static constexpr uint32_t kCoverageByteBound = 8192;
    struct Range {
        uint16_t first;
        uint16_t last;
        bool operator==(const Range&) const = default;
    };
    static constexpr uint32_t kMaxRanges = kCoverageByteBound / sizeof(Range);

    // From codes in ascending order (duplicates allowed).
    static CharCoverage FromSortedCodes(const std::vector<uint16_t>& codes);
    // The set as Ranges() or Bits() gave it, for the font index: nothing
    // for ranges that are not ascending, disjoint and apart (as
    // FromSortedCodes makes them) or more than kMaxRanges, nor for bits that
    // are not kCoverageByteBound bytes or whose set ranges would hold.
    static std::optional<CharCoverage> FromRanges(std::vector<Range> ranges);
    static std::optional<CharCoverage> FromBits(const uint8_t* bits, size_t size);
    // The two rules, for checking stored sets without making them: `next`
    // may follow a range that ends at `lastBefore` (kNoRangeBefore for the
    // first), and bits are kept only for sets that ranges would not hold.
    static constexpr int32_t kNoRangeBefore = -2;
    static bool MayFollow(int32_t lastBefore, const Range& next) {
        return next.first <= next.last && int32_t(next.first) > lastBefore + 1;
    }
    static bool AreKeptBits(const uint8_t* bits, size_t size);

    bool Contains(uint32_t code) const;
    // How many codes of [first, last] the set holds.
    uint32_t CountIn(uint32_t first, uint32_t last) const;
    bool IsEmpty() const { return ranges_.empty() && bits_.empty(); }
    // Bytes held for the codes: never above kCoverageByteBound.
    uint32_t ByteSize() const { return uint32_t(ranges_.size() * sizeof(Range) + bits_.size()); }
    // One of the two is empty: bits when the ranges would pass the bound.
    const std::vector<Range>& Ranges() const { return ranges_; }
    const std::vector<uint8_t>& Bits() const { return bits_; }
    bool operator==(const CharCoverage&) const = default;

private:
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

    bool operator==(const FaceCoverage&) const = default;
};

// Where a SharedCoverage's coverage lies: a coverage of its own, or the
// coverages a font index file stores, each made on first use
// (index_file.cpp).
class CoverageSource {
public:
    virtual ~CoverageSource() = default;
    // The coverage at `at`, as the source counts; it lives as long as the
    // source. Safe to call from several threads.
    virtual const FaceCoverage& At(uint32_t at) const = 0;
};

// A face's coverage shared by what registration read and the family records
// that take the face; compared by value. Null when not known (a record made
// from a name only, or a face registration refused). One read from the
// font index is made when first used: most never are, and then cost
// neither an allocation nor a free.
class SharedCoverage {
public:
    SharedCoverage() = default;
    explicit SharedCoverage(FaceCoverage coverage);
    SharedCoverage(std::shared_ptr<const CoverageSource> source, uint32_t at)
        : source_(std::move(source)), at_(at) {}
    SharedCoverage(const SharedCoverage& other)
        : source_(other.source_), at_(other.at_), made_(other.made_.load(std::memory_order_acquire)) {}
    SharedCoverage(SharedCoverage&& other) noexcept
        : source_(std::move(other.source_)),
          at_(other.at_),
          made_(other.made_.load(std::memory_order_acquire)) {}
    SharedCoverage& operator=(const SharedCoverage& other) {
        source_ = other.source_;
        at_ = other.at_;
        made_.store(other.made_.load(std::memory_order_acquire), std::memory_order_release);
        return *this;
    }
    SharedCoverage& operator=(SharedCoverage&& other) noexcept {
        if (this != &other) {
            source_ = std::move(other.source_);
            at_ = other.at_;
            made_.store(other.made_.load(std::memory_order_acquire), std::memory_order_release);
        }
        return *this;
    }

    const FaceCoverage* get() const {
        if (!source_) return nullptr;
        const FaceCoverage* made = made_.load(std::memory_order_acquire);
        if (!made) {
            made = &source_->At(at_);
            made_.store(made, std::memory_order_release);
        }
        return made;
    }
    explicit operator bool() const { return source_ != nullptr; }
    const FaceCoverage& operator*() const { return *get(); }
    const FaceCoverage* operator->() const { return get(); }
    bool operator==(const SharedCoverage& other) const {
        if (source_ == other.source_ && at_ == other.at_) return true;
        return source_ && other.source_ && *get() == *other.get();
    }

private:
    std::shared_ptr<const CoverageSource> source_;
    uint32_t at_ = 0;
    // source_->At(at_) once asked for, so that a record's lookups ask once.
    mutable std::atomic<const FaceCoverage*> made_{nullptr};
};

// The coverage of an open face, through the charmap the glyph engine uses
// (the active one, else the first; a face without one covers nothing). May
// make the first charmap the active one.
FaceCoverage CoverageOfFace(FT_FaceRec_* face);
// Opens face `faceIndex` of `path` and reads its coverage: for a family whose
// face registration did not read (the index keeps every other). A file that
// does not open covers nothing.
FaceCoverage ReadFaceCoverage(const KsString& path, int faceIndex);

}  // namespace ks::registry

#endif
