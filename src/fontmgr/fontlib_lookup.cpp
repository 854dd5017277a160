// SPDX-License-Identifier: MIT
// The exported lookup and naming functions.
#include "fontmgr/font_mgr.h"
#include "ksfontmgr/fontlib.h"
#include "lookup/family_lookup.h"
#include "naming/font_naming.h"

using namespace ks::fontmgr;
using ks::lookup::LookupStatus;
using ks::lookup::RequestAttributes;

// Calls that need the manager answer "not found" without one.

bool FontLibFindFontKey(const KsString& name, unsigned short size, KsFontKey& key, bool bold, bool italic,
                        bool underline, bool strikeOut) {
    if (!g_fontMgr) return false;
    const char request = RequestAttributes(bold, italic, underline, strikeOut);
    return g_fontMgr->KeyByRequest(name, size, request, key, false, nullptr) == LookupStatus::kFound;
}

// The character set is unnamed and has no influence on the answer.
bool FontLibFindFontKey(const KsString& name, unsigned short size, char attributes, KsFontKey& key,
                        EPRCCharSet) {
    if (!g_fontMgr) return false;
    return g_fontMgr->KeyByRequest(name, size, attributes, key, false, nullptr) == LookupStatus::kFound;
}

bool FontLibFindFontKey(int family, unsigned short size, KsFontKey& key, bool bold, bool italic,
                        bool underline, bool strikeOut) {
    if (!g_fontMgr) return false;
    const char request = RequestAttributes(bold, italic, underline, strikeOut);
    // The family is given by its index, so no name is resolved and KeyByRequest is not involved.
    return g_fontMgr->KeyByIndex(family, size, request, key) == LookupStatus::kFound;
}

bool FontLibExistFontName(const KsString& name) { return g_fontMgr && g_fontMgr->SearchFamily(name) != -1; }

int FontLibFindEnglishFontName(const KsString& name, KsString& englishName) {
    if (!g_fontMgr) return -1;
    const int family = g_fontMgr->SearchFamily(name);
    // On -1, whether for no manager or an unknown name, the caller's englishName stays as it was.
    if (family != -1) englishName = g_fontMgr->Families()[family].EnglishName;
    return family;
}

void FontLibRetrieveFontFamilies(KsSArray<KsString>& names) {
    if (!g_fontMgr) return;
    KsFontMgr& manager = *g_fontMgr;
    names.SetCapacity(manager.Families().Count());
    // Added in table order, so in a list that starts empty, position i is the family index
    // FontLibGetFontName takes.
    for (const ks::registry::FamilyRecord& family : manager.Families()) names.Add(family.Name);
    manager.ResolveSymbolKey();
}

void FontLibGetFontName(int family, KsString& name) {
    // With no return value to report failure, this throws where its neighbours answer "not found".
    if (!g_fontMgr) throw KsStrongAssertFailed();
    name = g_fontMgr->Families()[family].Name;
}

void FontLibGetFontNameForRTF(KsString& name) { ks::naming::RichTextName(name); }

void FontLibGetFontNameWithPrefix(KsString& name, bool* isTrueType) {
    // Works without a manager too, then with an empty symbol font name.
    const KsString symbolFontName = g_fontMgr ? g_fontMgr->SymbolFontName() : KsString();
    const EFontType type = ks::naming::NameWithSuffix(name, symbolFontName);
    if (isTrueType) *isTrueType = type == KS_FONT_TYPE_TRUETYPE;
}

// The name is passed by non-const reference; a caller that needs the original hands in a copy, as
// IsRealSymbolFont does.
EFontType FontLibGetTypeFontFromName(KsString& name) { return ks::naming::TypeFromName(name); }

bool FontLibIsSymbolFontName(const KsString& name) { return ks::naming::IsSymbolFontName(name); }
