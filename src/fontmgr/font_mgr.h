// KsFontMgr: the one manager behind the exported functions.
#ifndef KSFONTMGR_FONTMGR_FONT_MGR_H
#define KSFONTMGR_FONTMGR_FONT_MGR_H

#include <cstdint>
#include <map>

#include "fontmgr/data_font.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_key.h"
#include "ksfontmgr/fontlib.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "registry/family_name_index.h"
#include "registry/family_record.h"
#include "registry/freetype_library.h"

namespace ks::fontmgr {

// Exact, code-unit order of KsString::Compare.
struct KsStringLess {
    bool operator()(const KsString& a, const KsString& b) const { return a.Compare(b.Data()) < 0; }
};

class KsFontMgr {
public:
    explicit KsFontMgr(const KsFontMgrInitializationData& data);
    ~KsFontMgr();
    KsFontMgr(const KsFontMgr&) = delete;
    KsFontMgr& operator=(const KsFontMgr&) = delete;

private:
    // Declared first so that it is released last: the font objects in
    // Families close their FreeType faces, which must happen while the
    // library still exists.
    ks::registry::freetype::LibraryUse freeType_;

public:
    KsSArray<registry::FamilyRecord> Families;
    int32_t Resolution = 72;
    int32_t LanguageId = -1;
    KsSArray<C_ptr<KsDataFont>> DataFonts;
    KsSArray<KsString> DataFontNames;
    KsSArray<KsString> FontDirectories;
    KsFontMgrInitializationData InitData;
    std::map<KsString, int32_t, KsStringLess> NameCache;
    KsFontKey SymbolFontKey;
    // Follows Families: registration and the family search query it.
    registry::FamilyNameIndex NameIndex;
};

// The process-wide manager; null while none exists.
extern KsFontMgr* g_fontMgr;

}  // namespace ks::fontmgr

#endif
