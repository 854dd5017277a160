// The exported FontLib functions and the manager's initialization record.
#ifndef KSFONTMGR_FONTLIB_H
#define KSFONTMGR_FONTLIB_H

#include "export.h"
#include "font_key.h"
#include "font_types.h"
#include "ks_array.h"
#include "ks_string.h"

// Built by the host and copied by FontLibCreateFontMgr.
struct KsFontMgrInitializationData {
    KsSArray<KsString> StringList;  // kept for the host, never read
    KsString DataFontFilePath;      // data font file for FontLibEstimateLength
    KsString DefaultFontName;       // family used when a name is not found
    bool UseDefaultFontName = false;
    KsString SymbolFontName;
};

// A host type accepted by FontLibDrawTextByVector and never read.
struct ct_Mesh;

// Lifecycle.
KSFONTMGR_API void FontLibCreateFontMgr(const KsFontMgrInitializationData& data);
KSFONTMGR_API void FontLibDeleteFontMgr();
KSFONTMGR_API bool FontLibFontMgrExist(int* familyCount);

// Settings. These and everything below need a live manager.
KSFONTMGR_API void FontLibSetFontDirectories(const KsSArray<KsString>& directories);
KSFONTMGR_API void FontLibGetFontDirectories(KsSArray<KsString>& directories);
KSFONTMGR_API void FontLibSetDefaultFontName(const KsString& name);
KSFONTMGR_API const KsString& FontLibGetDefaultFontName();
KSFONTMGR_API void FontLibSetUseDefaultFontName(const bool& use);
KSFONTMGR_API const bool& FontLibGetUseDefaultFontName();
KSFONTMGR_API void FontLibSetResolution(int dotsPerInch);
KSFONTMGR_API int FontLibGetResolution();
KSFONTMGR_API void FontLibSetDataFontFilePath(const KsString& path);
KSFONTMGR_API const char16_t* FontLibGetSymbolFontName();
KSFONTMGR_API void FontLibGetSymbolFontName(KsString& name);
KSFONTMGR_API void FontLibGetSymbolFontKey(KsFontKey& key);

// Loading.
KSFONTMGR_API bool FontLibLoadFonts();
KSFONTMGR_API void FontLibLoadAllFontOrvex(const KsSArray<KsString>& paths);
KSFONTMGR_API void FontLibLoadCatiaFont(const KsSArray<KsString>& paths);
KSFONTMGR_API void FontLibLoadUGFont(const KsSArray<KsString>& paths);
KSFONTMGR_API void FontLibLoadCreoFont(const KsSArray<KsString>& paths);
KSFONTMGR_API void FontLibAddFont(const KsString& familyName, const KsString& englishName, bool bold,
                                  bool italic);
KSFONTMGR_API void FontLibRemoveAllFonts();

// Lookup and naming.
KSFONTMGR_API bool FontLibFindFontKey(const KsString& name, unsigned short size, KsFontKey& key, bool bold,
                                      bool italic, bool underline, bool strikeOut);
KSFONTMGR_API bool FontLibFindFontKey(const KsString& name, unsigned short size, char attributes,
                                      KsFontKey& key, EPRCCharSet charSet);
KSFONTMGR_API bool FontLibFindFontKey(int family, unsigned short size, KsFontKey& key, bool bold, bool italic,
                                      bool underline, bool strikeOut);
KSFONTMGR_API bool FontLibExistFontName(const KsString& name);
KSFONTMGR_API int FontLibFindEnglishFontName(const KsString& name, KsString& englishName);
KSFONTMGR_API void FontLibRetrieveFontFamilies(KsSArray<KsString>& names);
KSFONTMGR_API void FontLibGetFontName(int family, KsString& name);
KSFONTMGR_API void FontLibGetFontNameForRTF(KsString& name);
KSFONTMGR_API void FontLibGetFontNameWithPrefix(KsString& name, bool* isTrueType);
KSFONTMGR_API EFontType FontLibGetTypeFontFromName(KsString& name);
KSFONTMGR_API bool FontLibIsSymbolFontName(const KsString& name);

// Metrics and drawing.
KSFONTMGR_API void FontLibGetTextBox(const KsFontKey& key, const KsString& text, float& width, float& height,
                                     bool vector);
KSFONTMGR_API bool FontLibCreateTextByBmp(const KsFontKey& key, const KsString& text);
KSFONTMGR_API float FontLibDrawTextByBmp(const KsFontKey& key, const KsString& text);
KSFONTMGR_API float FontLibCreateTextByVector(const KsFontKey& key, const KsString& text,
                                              bool* missingGlyphs);
KSFONTMGR_API float FontLibDrawTextByVector(const KsFontKey& key, const KsString& text, ct_Mesh* mesh,
                                            KsFontBox* box);
KSFONTMGR_API float FontLibDrawTextByVectorContour(const KsFontKey& key, const KsString& text);

// Length of `text` in the font `fontName` (a type marker is cut off) of type
// `type`, without drawing. A family of the table is measured with its font,
// in capital heights; any other name uses CAD metrics from the data font file
// or the built-in tables, in ascents (types 0 and 3: reference heights).
// Outputs: lineSpacing (the CAD line spacing; descent / ascent for a family
// of the table; 0.1 when nothing is known), charSpacing (a factor of the
// ascent), descent and ascent (both positive; the ascent with its extra
// height), heightRatio (reference height / ascent for the CAD stroke types
// unless skipHeightRatio, else 1), fixedWidth (in: type 2 applies its fixed
// width; out: CAD metrics with a nominal width), charSet (that of the CAD
// metrics, else KS_PRC_CHARSET_NOT_SET), done (always true). A font without
// metrics gives 0 and fixedWidth false.
KSFONTMGR_API float FontLibEstimateLength(bool skipHeightRatio, const KsString& text,
                                          const KsString& fontName, EFontType type, float& lineSpacing,
                                          float& charSpacing, float& descent, float& ascent,
                                          float& heightRatio, bool& fixedWidth, EPRCCharSet& charSet,
                                          bool& done);

#endif
