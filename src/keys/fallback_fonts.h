// SPDX-License-Identifier: MIT
// Coverage fallback: for a character a key's face lacks, the family of the
// table that draws it, and that family's engine fonts at the key's size.
#ifndef KSFONTMGR_KEYS_FALLBACK_FONTS_H
#define KSFONTMGR_KEYS_FALLBACK_FONTS_H

#include <cstdint>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "glyph/ft_font.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_font.h"
#include "ksfontmgr/ks_string.h"
#include "registry/face_coverage.h"
#include "registry/family_table.h"

namespace ks::keys {

// What the chain reads from the manager for one call.
struct FallbackContext {
    const registry::FamilyTable& Families;
    uint16_t LanguageId;  // the manager's language, Windows identifier
    int SymbolFamily;     // the symbol font's family, never a fallback; -1 none
    unsigned Resolution;
};

// The fallback state of one manager: the setting, each family's coverage
// (its first face's, as registration read it, else read from the face once,
// on the first character some face lacks), the chain's answers by family and character, the fallback fonts
// made, and the characters no family has. Family indices are those of the
// table; Forget() when it changes.
class KsFallbackFonts {
public:
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }

    // The family that draws `code`, which `family`'s face lacks: the first
    // of the chain that has it. The chain: families that cover the code's
    // script, those of the manager's language first for CJK scripts
    // (Japanese, Simplified or Traditional Chinese, Korean by their OS/2
    // code pages), then those of `family`'s design class (sans, serif,
    // mono), then those covering more of the script, then table order;
    // after them any family that has the code, in the same order. -1 when
    // none has it; the code is then recorded as uncovered.
    int FamilyFor(const FallbackContext& context, int family, uint32_t code);
    // The fallback family's engine font for the key's style slot (its own
    // file for the slot, else its first), vector (10 points) or bitmap
    // (`pixelSize`); null when it does not open.
    glyph::FTFont* FontOf(const FallbackContext& context, int family, uint32_t slot, bool vector,
                          unsigned pixelSize);

    // Whether `family`'s regular face maps `code`, by its coverage.
    bool FamilyHas(const FallbackContext& context, int family, uint32_t code) {
        FollowTable(context);
        return CoverageOf(context, family).Characters.Contains(code);
    }

    // Drops the fonts past kKeptFonts; between calls only, as a call's
    // glyphs point into them.
    void BeginCall();
    // Everything that depends on the family indices.
    void Forget();

    // The characters the chain found in no family, each once, in code order.
    KsString UncoveredCharacters() const;
    void ForgetUncovered() { uncovered_.assign(uncovered_.size(), 0); }

    // Fonts kept between calls, and answers kept by family and character.
    static constexpr size_t kKeptFonts = 64;
    static constexpr size_t kKeptAnswers = size_t(1) << 17;

private:
    void FollowTable(const FallbackContext& context);
    const registry::FaceCoverage& CoverageOf(const FallbackContext& context, int family);
    const std::vector<int>& ChainFor(const FallbackContext& context, int family, int script);

    bool enabled_ = false;
    std::vector<registry::SharedCoverage> coverage_;
    std::map<std::pair<int, int>, std::vector<int>> chains_;  // by family and script
    std::unordered_map<uint64_t, int> answers_;               // by family << 16 | code
    std::map<std::tuple<int, uint32_t, bool, unsigned>, C_ptr<KsFont>> fonts_;
    std::vector<uint8_t> uncovered_ = std::vector<uint8_t>(8192, 0);  // a bit per code
};

// The fallback of one key's engine font for one call.
class FallbackSource : public glyph::FTFallback {
public:
    FallbackSource(KsFallbackFonts& fonts, const FallbackContext& context, int family, uint32_t slot,
                   bool vector, unsigned pixelSize)
        : fonts_(fonts),
          context_(context),
          family_(family),
          slot_(slot),
          vector_(vector),
          pixelSize_(pixelSize) {}

    glyph::FTFont* FontFor(unsigned code) override;
    int FamilyFor(unsigned code) { return fonts_.FamilyFor(context_, family_, code); }
    bool OwnFamilyHas(unsigned code) { return fonts_.FamilyHas(context_, family_, code); }

private:
    KsFallbackFonts& fonts_;
    FallbackContext context_;
    int family_;
    uint32_t slot_;
    bool vector_;
    unsigned pixelSize_;
};

}  // namespace ks::keys

#endif
