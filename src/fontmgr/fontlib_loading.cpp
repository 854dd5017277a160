// SPDX-License-Identifier: MIT
// The exported loading functions: scanning font directories, registering
// files, adding families by name, emptying the table.
#include "fontmgr/font_loading.h"
#include "fontmgr/font_mgr.h"
#include "ksfontmgr/font_revalidation.h"
#include "ksfontmgr/fontlib.h"
#include "platform/heap.h"
#include "registry/font_registration.h"

using namespace ks::fontmgr;

// Passes requests to load, recheck or empty the font table on to the manager in g_fontMgr. Without
// a manager the bool functions answer false and the others do nothing. Adding a family by name and
// removing all families work on the manager step by step, so they also drop what it remembers from
// the table's former state.
bool FontLibLoadFonts() { return g_fontMgr && LoadFonts(*g_fontMgr, {}); }

bool FontLibRevalidateFonts() { return g_fontMgr && RevalidateFonts(*g_fontMgr, {}); }

void FontLibLoadAllFontOrvex(const KsSArray<KsString>& paths) {
    if (g_fontMgr) LoadFontsOfKind(*g_fontMgr, paths, KS_FONT_TYPE_NONE);
}

void FontLibLoadCatiaFont(const KsSArray<KsString>& paths) {
    if (g_fontMgr) LoadFontsOfKind(*g_fontMgr, paths, KS_FONT_TYPE_CATIA);
}

void FontLibLoadUGFont(const KsSArray<KsString>& paths) {
    if (g_fontMgr) LoadFontsOfKind(*g_fontMgr, paths, KS_FONT_TYPE_UG);
}

void FontLibLoadCreoFont(const KsSArray<KsString>& paths) {
    if (g_fontMgr) LoadFontsOfKind(*g_fontMgr, paths, KS_FONT_TYPE_CREO_DEFAULT);
}

void FontLibAddFont(const KsString& familyName, const KsString& englishName, bool bold, bool italic) {
    if (!g_fontMgr) return;
    KsFontMgr& manager = *g_fontMgr;
    // An unknown name gives -1, which goes on to AddFamilyOrSlot as it is.
    const int family = manager.SearchFamily(familyName);
    const int slot = ks::registry::StyleSlot(bold, italic);
    // The name stands in the place of a file path.
    if (AddFamilyOrSlot(manager, family, familyName, englishName, {}, KS_FONT_TYPE_TRUETYPE, slot, familyName,
                        0))
        manager.ForgetNames();
}

void FontLibRemoveAllFonts() {
    if (!g_fontMgr) return;
    g_fontMgr->Families().RemoveAll();
    g_fontMgr->TableChanged();
    g_fontMgr->Loaded() = ks::registry::LoadedStamps();
    ks::platform::ReturnFreeHeap();
}
