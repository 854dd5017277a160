// Exported settings of the manager; each requires a live manager.
#include "fontmgr/font_mgr.h"
#include "fontmgr/host_folder.h"

using namespace ks::fontmgr;

void FontLibSetFontDirectories(const KsSArray<KsString>& directories) {
    KsSArray<KsString>& own = g_fontMgr->FontDirectories;
    own.SetCountZero();
    AddHostFolderIfItHoldsDefaultFont(own);
    own.AddAll(directories);
}

void FontLibGetFontDirectories(KsSArray<KsString>& directories) { directories = g_fontMgr->FontDirectories; }

void FontLibSetDefaultFontName(const KsString& name) {
    if (name.IsEmpty()) return;
    g_fontMgr->InitData.DefaultFontName = name;
}

const KsString& FontLibGetDefaultFontName() { return g_fontMgr->InitData.DefaultFontName; }

void FontLibSetUseDefaultFontName(const bool& use) { g_fontMgr->InitData.UseDefaultFontName = use; }

const bool& FontLibGetUseDefaultFontName() { return g_fontMgr->InitData.UseDefaultFontName; }

void FontLibSetResolution(int dotsPerInch) { g_fontMgr->Resolution = dotsPerInch; }

int FontLibGetResolution() { return g_fontMgr->Resolution; }

void FontLibSetDataFontFilePath(const KsString& path) { g_fontMgr->InitData.DataFontFilePath = path; }

const char16_t* FontLibGetSymbolFontName() { return g_fontMgr->InitData.SymbolFontName.Data(); }

void FontLibGetSymbolFontName(KsString& name) { name = g_fontMgr->InitData.SymbolFontName; }

void FontLibGetSymbolFontKey(KsFontKey& key) { key = g_fontMgr->SymbolFontKey; }
