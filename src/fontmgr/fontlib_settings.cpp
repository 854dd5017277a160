// Exported settings of the manager; each requires a live manager.
#include "fontmgr/font_mgr.h"
#include "fontmgr/host_folder.h"

using namespace ks::fontmgr;

void FontLibSetFontDirectories(const KsSArray<KsString>& directories) {
    KsSArray<KsString>& own = g_fontMgr->FontDirectories();
    own.SetCountZero();
    AddHostFolderIfItHoldsDefaultFont(own);
    own.AddAll(directories);
}

void FontLibGetFontDirectories(KsSArray<KsString>& directories) {
    directories = g_fontMgr->FontDirectories();
}

void FontLibSetDefaultFontName(const KsString& name) {
    if (name.IsEmpty()) return;
    g_fontMgr->Settings().DefaultFontName = name;
}

const KsString& FontLibGetDefaultFontName() { return g_fontMgr->Settings().DefaultFontName; }

void FontLibSetUseDefaultFontName(const bool& use) { g_fontMgr->Settings().UseDefaultFontName = use; }

const bool& FontLibGetUseDefaultFontName() { return g_fontMgr->Settings().UseDefaultFontName; }

void FontLibSetResolution(int dotsPerInch) { g_fontMgr->SetResolution(dotsPerInch); }

int FontLibGetResolution() { return g_fontMgr->Resolution(); }

void FontLibSetDataFontFilePath(const KsString& path) { g_fontMgr->Settings().DataFontFilePath = path; }

const char16_t* FontLibGetSymbolFontName() { return g_fontMgr->SymbolFontName().Data(); }

void FontLibGetSymbolFontName(KsString& name) { name = g_fontMgr->SymbolFontName(); }

void FontLibGetSymbolFontKey(KsFontKey& key) { key = g_fontMgr->SymbolFontKey(); }
