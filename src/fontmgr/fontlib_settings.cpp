// SPDX-License-Identifier: MIT
// Exported settings of the manager. Without one, setters change nothing and
// getters answer the values of a new manager, leaving outputs as they were:
// a host that calls too early must not crash.
#include "fontmgr/font_mgr.h"
#include "naming/font_naming.h"

using namespace ks::fontmgr;

void FontLibSetFontDirectories(const KsSArray<KsString>& directories) {
    if (g_fontMgr) g_fontMgr->SetFontDirectories(directories);
}

void FontLibGetFontDirectories(KsSArray<KsString>& directories) {
    if (g_fontMgr) directories = g_fontMgr->FontDirectories();
}

void FontLibSetDefaultFontName(const KsString& name) {
    if (!g_fontMgr || name.IsEmpty()) return;
    g_fontMgr->SetDefaultFontName(name);
}

const KsString& FontLibGetDefaultFontName() {
    static const KsString kNoName;
    return g_fontMgr ? g_fontMgr->Settings().DefaultFontName : kNoName;
}

void FontLibSetUseDefaultFontName(const bool& use) {
    if (g_fontMgr) g_fontMgr->SetUseDefaultFontName(use);
}

const bool& FontLibGetUseDefaultFontName() {
    static const bool kNotUsed = false;
    return g_fontMgr ? g_fontMgr->Settings().UseDefaultFontName : kNotUsed;
}

void FontLibSetResolution(int dotsPerInch) {
    if (g_fontMgr) g_fontMgr->SetResolution(dotsPerInch);
}

int FontLibGetResolution() { return g_fontMgr ? g_fontMgr->Resolution() : kDefaultResolution; }

void FontLibSetDataFontFilePath(const KsString& path) {
    if (g_fontMgr) g_fontMgr->SetDataFontFilePath(path);
}

// Every manager has this one name, so it is the answer without one too.
const char16_t* FontLibGetSymbolFontName() {
    return g_fontMgr ? g_fontMgr->SymbolFontName().Data() : ks::naming::kDefaultSymbolFontName;
}

void FontLibGetSymbolFontName(KsString& name) {
    name = g_fontMgr ? g_fontMgr->SymbolFontName() : KsString(ks::naming::kDefaultSymbolFontName);
}

void FontLibGetSymbolFontKey(KsFontKey& key) {
    if (g_fontMgr) key = g_fontMgr->SymbolFontKey();
}
