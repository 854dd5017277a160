// SPDX-License-Identifier: MIT
// Exported creation, destruction and presence test of the one manager.
#include <memory>

#include "fontmgr/font_mgr.h"
#include "platform/heap.h"
#include "platform/system_language.h"

using namespace ks::fontmgr;

void FontLibCreateFontMgr(const KsFontMgrInitializationData& data) {
    // A second creation without deletion replaces the first manager, so that
    // it is not leaked and the FreeType library is not shared by two owners.
    FontLibDeleteFontMgr();
    // The manager is complete before it becomes visible; when anything
    // throws, the partly built one is destroyed and the pointer stays null.
    auto manager = std::make_unique<KsFontMgr>(data);
    manager->SetLanguageId(int32_t(ks::platform::SystemDefaultLanguageId()));
    g_fontMgr = manager.release();
}

void FontLibDeleteFontMgr() {
    if (!g_fontMgr) return;
    delete g_fontMgr;
    g_fontMgr = nullptr;
    ks::platform::ReturnFreeHeap();
}

bool FontLibFontMgrExist(int* familyCount) {
    if (!g_fontMgr) return false;
    if (familyCount) *familyCount = int(g_fontMgr->Families().Count());
    return true;
}
