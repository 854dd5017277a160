#include "fontmgr/font_mgr.h"

#include "fontmgr/font_naming.h"

namespace ks::fontmgr {

KsFontMgr* g_fontMgr = nullptr;

// Every field but the FreeType holder is set by its initialiser; the copy of
// the record gives the string list storage of exactly its count.
KsFontMgr::KsFontMgr(const KsFontMgrInitializationData& data) : settings_(data) {
    settings_.SymbolFontName = KsString(kDefaultSymbolFontName);
}

// The members go in reverse order of declaration: the name cache, the
// record's strings and then its list, the directories, the CAD metrics
// cache, the families, and last the FreeType library.
KsFontMgr::~KsFontMgr() = default;

}  // namespace ks::fontmgr
