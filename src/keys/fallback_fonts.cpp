// SPDX-License-Identifier: MIT
#include "keys/fallback_fonts.h"

#include <algorithm>
#include <array>

#include "glyph/ft_bitmap_font.h"
#include "glyph/ks_vector_font.h"

namespace ks::keys {

using registry::CharCoverage;
using registry::DesignClass;
using registry::FaceCoverage;
using registry::FamilyRecord;

namespace {

// Scripts the chain groups families by; kCommon for the codes of none.
enum Script : int {
    // The values index kCores, so a script added or moved here needs the same change there.
    kCommon,
    kLatin,
    kGreek,
    kCyrillic,
    kArmenian,
    kHebrew,
    kArabic,
    kDevanagari,
    kThai,
    kGeorgian,
    kHangul,
    kKana,
    // Must stay the last value, as the size of kCores is derived from it.
    kHan
};

// Both ends are inclusive. Blocks must not overlap and must ascend by first code, because ScriptOf
// finds them by binary search; gaps between them are allowed.
struct ScriptBlock {
    uint16_t first;
    uint16_t last;
    Script script;
};

// Unicode blocks, ascending; CJK symbols and full-width forms count as Han,
// so that they come from the font of the language's ideographs.
constexpr ScriptBlock kBlocks[] = {
    {0x0000, 0x024F, kLatin},    {0x0370, 0x03FF, kGreek},      {0x0400, 0x052F, kCyrillic},
    {0x0530, 0x058F, kArmenian}, {0x0590, 0x05FF, kHebrew},     {0x0600, 0x06FF, kArabic},
    {0x0750, 0x077F, kArabic},   {0x0900, 0x097F, kDevanagari}, {0x0E00, 0x0E7F, kThai},
    {0x10A0, 0x10FF, kGeorgian}, {0x1100, 0x11FF, kHangul},     {0x1E00, 0x1EFF, kLatin},
    {0x1F00, 0x1FFF, kGreek},    {0x2E80, 0x2FDF, kHan},        {0x3000, 0x303F, kHan},
    {0x3040, 0x30FF, kKana},     {0x3130, 0x318F, kHangul},     {0x31F0, 0x31FF, kKana},
    {0x3400, 0x4DBF, kHan},      {0x4E00, 0x9FFF, kHan},        {0xAC00, 0xD7AF, kHangul},
    {0xF900, 0xFAFF, kHan},      {0xFB50, 0xFDFF, kArabic},     {0xFE70, 0xFEFF, kArabic},
    {0xFF00, 0xFFEF, kHan},
};

// The letters by which a family is said to cover a script: three quarters
// of them, or 2,000 (a Japanese font has some 6,000 of the 20,902
// ideographs).
struct ScriptCore {
    uint16_t first;
    uint16_t last;
};
// One inclusive range per Script value, in the order of the enum. The pair for kCommon is a
// placeholder: ChainFor gives that script a core size of zero and counts no letters for it.
constexpr std::array<ScriptCore, kHan + 1> kCores = {{
    {0, 0},
    {0x0041, 0x007A},
    {0x0391, 0x03C9},
    {0x0410, 0x044F},
    {0x0531, 0x0586},
    {0x05D0, 0x05EA},
    {0x0621, 0x064A},
    {0x0905, 0x0939},
    {0x0E01, 0x0E3A},
    {0x10D0, 0x10F0},
    {0xAC00, 0xD7A3},
    {0x3041, 0x30F6},
    {0x4E00, 0x9FA5},
}};
constexpr uint32_t kCoveredLetters = 2000;

Script ScriptOf(uint32_t code) {
    // Finds the first block that starts after the code, so only the block before it can hold the
    // code. For 0x0300 that is the Latin block, which ends at 0x024F, and the answer is kCommon.
    auto after = std::upper_bound(std::begin(kBlocks), std::end(kBlocks), code,
                                  [](uint32_t c, const ScriptBlock& b) { return c < b.first; });
    if (after == std::begin(kBlocks)) return kCommon;
    const ScriptBlock& block = *std::prev(after);
    return code <= block.last ? block.script : kCommon;
}

bool IsCjk(int script) { return script == kHan || script == kKana || script == kHangul; }

// The code pages of the CJK writing of a Windows language identifier; 0
// for other languages.
uint32_t CodePagesOfLanguage(uint16_t languageId) {
    // The low ten bits hold the primary language and the upper six the sublanguage: 0x0404 splits
    // into 0x04 and 1, which gives Traditional Chinese, and 0x0804 into 0x04 and 2, which gives
    // Simplified.
    constexpr uint16_t kPrimaryMask = 0x3FF;
    constexpr uint16_t kChinese = 0x04, kJapanese = 0x11, kKorean = 0x12;
    const uint16_t sub = languageId >> 10;
    switch (languageId & kPrimaryMask) {
        case kJapanese:
            return registry::kCodePageJapanese;
        case kKorean:
            return registry::kCodePageKorean;
        case kChinese:
            // Sublanguages 1 Taiwan, 3 Hong Kong, 5 Macao and 0x1F (zh-Hant) write Traditional.
            return (sub == 1 || sub == 3 || sub == 5 || sub == 0x1F) ? registry::kCodePageTraditionalChinese
                                                                     : registry::kCodePageSimplifiedChinese;
        default:
            return 0;
    }
}

// Keeps symbol fonts out, since their codes need not stand for the characters asked for, and
// admits only TrueType and PostScript families.
bool MayStandIn(const FallbackContext& context, int family, const FaceCoverage& coverage) {
    const FamilyRecord& record = context.Families[family];
    if (family == context.SymbolFamily || coverage.SymbolCharmap) return false;
    return record.Type == KS_FONT_TYPE_TRUETYPE || record.Type == KS_FONT_TYPE_POSTSCRIPT;
}

}  // namespace

void KsFallbackFonts::FollowTable(const FallbackContext& context) {
    // Only the count is compared, so this notices appended families. A change that keeps the count
    // must be announced through Forget(). Coverage and fonts already held stay, because appending
    // leaves the earlier indices as they were.
    if (coverage_.size() == context.Families.Count()) return;
    // Families were appended: the chains and answers miss them.
    coverage_.resize(context.Families.Count());
    chains_.clear();
    answers_.clear();
}

const FaceCoverage& KsFallbackFonts::CoverageOf(const FallbackContext& context, int family) {
    registry::SharedCoverage& kept = coverage_[size_t(family)];
    // Filled on first use: coverage kept by registration is shared, and the font file is read only
    // when there is none. The caller must have run FollowTable, or the index may lie past the
    // vector's end.
    if (!kept) {
        const FamilyRecord& record = context.Families[family];
        const uint32_t first = record.FileSlot(0);
        kept = record.SlotCoverage[first] ? record.SlotCoverage[first]
                                          : registry::SharedCoverage(registry::ReadFaceCoverage(
                                                record.FilePaths[first], record.SlotFaces[first]));
    }
    return *kept;
}

// Builds the ordered candidates once per family and script. The returned reference stays valid
// while other chains are added, since map nodes do not move, but ends when FollowTable or Forget
// clears the map.
const std::vector<int>& KsFallbackFonts::ChainFor(const FallbackContext& context, int family, int script) {
    auto found = chains_.find({family, script});
    if (found != chains_.end()) return found->second;

    struct Rank {
        int family;
        bool coversScript;
        bool language;
        bool sameClass;
        uint32_t letters;
    };
    const DesignClass ownClass = CoverageOf(context, family).Class;
    // Zero for scripts other than CJK, which makes the language flag false for every candidate and
    // so leaves it without effect on the order.
    const uint32_t wanted = IsCjk(script) ? CodePagesOfLanguage(context.LanguageId) : 0;
    const ScriptCore core = kCores[size_t(script)];
    const uint32_t coreSize = script == kCommon ? 0 : uint32_t(core.last - core.first + 1);
    // The Latin core has 58 codes, so 43 are enough; the Han core has 20,902, where three quarters
    // would be 15,676 and the cap of 2,000 applies.
    const uint32_t enough = std::min(coreSize * 3 / 4, kCoveredLetters);
    std::vector<Rank> ranks;
    for (int other = 0; other < int(context.Families.Count()); ++other) {
        if (other == family) continue;
        const FaceCoverage& coverage = CoverageOf(context, other);
        if (!MayStandIn(context, other, coverage) || coverage.Characters.IsEmpty()) continue;
        const uint32_t letters = coreSize ? coverage.Characters.CountIn(core.first, core.last) : 0;
        // The minimum of one keeps a very small core, whose three quarters round down to zero,
        // from counting as covered by a family with none of its letters.
        ranks.push_back({other, coreSize && letters >= std::max(enough, 1u),
                         (coverage.CodePages & wanted) != 0,
                         ownClass != DesignClass::Unknown && coverage.Class == ownClass, letters});
    }
    // The operands are swapped to sort descending, so true flags and higher letter counts come
    // first. The stable sort leaves equal candidates in table order.
    std::stable_sort(ranks.begin(), ranks.end(), [](const Rank& a, const Rank& b) {
        return std::tie(b.coversScript, b.language, b.sameClass, b.letters) <
               std::tie(a.coversScript, a.language, a.sameClass, a.letters);
    });
    std::vector<int> chain;
    chain.reserve(ranks.size());
    for (const Rank& rank : ranks) chain.push_back(rank.family);
    return chains_.emplace(std::make_pair(family, script), std::move(chain)).first->second;
}

int KsFallbackFonts::FamilyFor(const FallbackContext& context, int family, uint32_t code) {
    // These bounds also protect the storage below: the key leaves 16 bits for the code, and the
    // bitmap of 8,192 bytes has one bit for each code up to 0xFFFF.
    if (family < 0 || family >= int(context.Families.Count()) || code == 0 || code > 0xFFFF) return -1;
    FollowTable(context);
    // Family 3 with code 0x4E00 gives the key 0x34E00.
    const uint64_t key = (uint64_t(uint32_t(family)) << 16) | code;
    auto found = answers_.find(key);
    if (found != answers_.end()) return found->second;

    int answer = -1;
    for (int candidate : ChainFor(context, family, ScriptOf(code))) {
        if (CoverageOf(context, candidate).Characters.Contains(code)) {
            answer = candidate;
            break;
        }
    }
    // Code 0x41 sets bit 1 of byte 8. This is recorded only when the chain is walked, so after
    // ForgetUncovered a cached -1 does not set the bit again.
    if (answer < 0) uncovered_[code >> 3] |= uint8_t(1u << (code & 7));
    // The whole cache is emptied at the limit instead of evicting single answers; a lost answer is
    // found again through the chain. Misses are cached like hits.
    if (answers_.size() >= kKeptAnswers) answers_.clear();
    answers_.emplace(key, answer);
    return answer;
}

glyph::FTFont* KsFallbackFonts::FontOf(const FallbackContext& context, int family, uint32_t slot, bool vector,
                                       unsigned pixelSize) {
    const FamilyRecord& record = context.Families[family];
    // A slot above 3 is treated as slot 0 before the record chooses the file.
    const uint32_t fileSlot = record.FileSlot(slot < 4 ? slot : 0);
    const KsString& path = record.FilePaths[fileSlot];
    const unsigned face = unsigned(record.SlotFaces[fileSlot]);
    // Keyed by the file slot, so styles that fall back to the same file share a font. Vector fonts
    // use size 0 in the key, so one serves all pixel sizes.
    const auto key = std::make_tuple(family, fileSlot, vector, vector ? 0u : pixelSize);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        C_ptr<KsFont> font(vector ? glyph::CreateVectorFont(path, face, context.Resolution)
                                  : glyph::CreateBitmapFont(path, pixelSize, context.Resolution, face));
        // A font that failed to open is stored as null too, so the file is not tried again until
        // the map is cleared.
        found = fonts_.emplace(key, font).first;
    }
    return found->second ? found->second->Font() : nullptr;
}

void KsFallbackFonts::BeginCall() {
    // Exactly 64 fonts are kept; with 65 or more all of them go, not just the surplus.
    if (fonts_.size() > kKeptFonts) fonts_.clear();
}

// The uncovered characters stay, as they are recorded by code and not by family index. The emptied
// coverage makes the next FollowTable size it anew.
void KsFallbackFonts::Forget() {
    coverage_.clear();
    chains_.clear();
    answers_.clear();
    fonts_.clear();
}

KsString KsFallbackFonts::UncoveredCharacters() const {
    std::u16string codes;
    // Starts at 1 because a zero would end the string early; FamilyFor never records it either.
    for (uint32_t code = 1; code <= 0xFFFF; ++code)
        if ((uncovered_[code >> 3] >> (code & 7)) & 1) codes.push_back(char16_t(code));
    return KsString(codes.c_str());
}

// Resolves the family first, then its font in the key's slot, kind and size. Null means that no
// family has the code or that the font found did not open.
glyph::FTFont* FallbackSource::FontFor(unsigned code) {
    const int family = FamilyFor(code);
    return family < 0 ? nullptr : fonts_.FontOf(context_, family, slot_, vector_, pixelSize_);
}

}  // namespace ks::keys
