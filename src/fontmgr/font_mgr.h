// KsFontMgr: the one manager behind the exported functions.
#ifndef KSFONTMGR_FONTMGR_FONT_MGR_H
#define KSFONTMGR_FONTMGR_FONT_MGR_H

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "fontmgr/data_font.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_key.h"
#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/fontlib.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "registry/family_name_index.h"
#include "registry/family_record.h"
#include "registry/freetype_library.h"

// Exact, code-unit order of KsString::Compare.
struct KsStringLess {
    bool operator()(const KsString& a, const KsString& b) const { return a.Compare(b.Data()) < 0; }
};

// A metric-compatible substitute found for a name: its family index (-1:
// none installed) and the substitute's name in the table.
struct KsSubstituteAnswer {
    int32_t Family = -1;
    KsString StandIn;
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
    ksfreetype::LibraryUse freeType_;

public:
    KsSArray<FamilyRecord> Families;
    int32_t Resolution = 72;
    int32_t LanguageId = -1;
    KsSArray<C_ptr<KsDataFont>> DataFonts;
    KsSArray<KsString> DataFontNames;
    KsSArray<KsString> FontDirectories;
    KsFontMgrInitializationData InitData;
    std::map<KsString, int32_t, KsStringLess> NameCache;
    KsFontKey SymbolFontKey;
    // Follows Families: registration and the family search query it.
    FamilyNameIndex NameIndex;
    // Emptied with NameCache.
    std::map<KsString, KsSubstituteAnswer, KsStringLess> SubstituteCache;
    // Names asked for and not found, in first-request order, until the host
    // clears them; MissingNameSet holds the same names for the test "seen".
    std::vector<KsMissingFontName> MissingNames;
    std::set<KsString, KsStringLess> MissingNameSet;
};

// The process-wide manager; null while none exists.
extern KsFontMgr* g_fontMgr;

#endif
