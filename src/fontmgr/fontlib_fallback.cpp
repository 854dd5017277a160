// SPDX-License-Identifier: MIT
// The exported coverage fallback: its setting, the families a text takes
// and the characters no family has.
#include <algorithm>
#include <vector>

#include "fontmgr/font_mgr.h"
#include "glyph/ft_font.h"
#include "ksfontmgr/font_fallback.h"

using namespace ks::fontmgr;

// Passes the fallback setting and the list of uncovered characters through to the manager, and
// works out which families would stand in for the characters of a text that the key's own font
// lacks. Without a manager the setters do nothing and the getters answer false or empty.
void FontLibSetCoverageFallback(bool on) {
    if (g_fontMgr) g_fontMgr->SetCoverageFallback(on);
}

bool FontLibGetCoverageFallback() { return g_fontMgr && g_fontMgr->CoverageFallback(); }

// Both outputs are cleared before the checks, so an invalid or symbol key leaves them empty and
// returns 0. Families are listed in order of first need.
int FontLibGetFallbackFamilies(const KsFontKey& key, const KsString& text, KsSArray<KsString>& families,
                               KsString* uncovered) {
    families.SetCountZero();
    if (uncovered) *uncovered = KsString();
    if (!g_fontMgr || !key.IsValid() || key.IsTTFSymbols()) return 0;
    KsFontMgr& manager = *g_fontMgr;
    const int family = key.FontFamilyIndex();
    const uint32_t slot = manager.Families()[family].Styles[key.FontStyleIndex()].Slot;
    ks::keys::FallbackSource source = manager.FallbackFor(family, slot, true, 0);
    // The key's own engine font knows its face best; before a create call
    // made one, the family's coverage answers.
    C_ptr<KsFont> own = key.GetVectorFont();
    if (!own) own = key.GetBitmapFont();
    ks::glyph::FTFont* ownFont = own ? own->Font() : nullptr;

    std::vector<int> used;
    std::u16string missing;
    // One flag for each char16_t value, so indexing by a character stays in range; a surrogate
    // pair is looked up as two separate units.
    std::vector<bool> seen(0x10000, false);
    for (const char16_t* c = text.Data(); c && *c; ++c) {
        const bool has = ownFont ? ownFont->HasGlyph(*c) : source.OwnFamilyHas(*c);
        if (has) continue;
        const int standIn = source.FamilyFor(*c);
        if (standIn < 0) {
            if (!seen[*c]) missing.push_back(*c);
            seen[*c] = true;
        } else if (std::find(used.begin(), used.end(), standIn) == used.end()) {
            used.push_back(standIn);
            families.Add(manager.Families()[standIn].Name);
        }
    }
    if (uncovered) *uncovered = KsString(missing.c_str());
    return int(families.Count());
}

void FontLibGetUncoveredCharacters(KsString& characters) {
    characters = g_fontMgr ? g_fontMgr->UncoveredCharacters() : KsString();
}

void FontLibClearUncoveredCharacters() {
    if (g_fontMgr) g_fontMgr->ForgetUncoveredCharacters();
}
