// KsFontMgr: the one manager behind the exported functions.
#ifndef KSFONTMGR_FONTMGR_FONT_MGR_H
#define KSFONTMGR_FONTMGR_FONT_MGR_H

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "estimate/data_font.h"
#include "estimate/data_font_lookup.h"
#include "freetype/freetype_library.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_key.h"
#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/fontlib.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "registry/family_name_index.h"
#include "registry/family_record.h"

namespace ks::fontmgr {

// Screen resolution of a new manager, in dots per inch.
inline constexpr int32_t kDefaultResolution = 72;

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

// The manager owns the family table with its index and name cache, the
// host's settings, the symbol font key and the CAD metrics found so far.
// Subsystems reach it through these members only.
class KsFontMgr {
public:
    // Copies the host's record; the symbol font name is always
    // kDefaultSymbolFontName, whatever the record says.
    explicit KsFontMgr(const KsFontMgrInitializationData& data);
    ~KsFontMgr();
    KsFontMgr(const KsFontMgr&) = delete;
    KsFontMgr& operator=(const KsFontMgr&) = delete;

    // The family table. After any change other than appending records call
    // TableChanged(), so that the index and the name cache follow.
    KsSArray<registry::FamilyRecord>& Families() { return families_; }
    const KsSArray<registry::FamilyRecord>& Families() const { return families_; }
    registry::FamilyNameIndex& NameIndex() { return nameIndex_; }
    void TableChanged() {
        nameIndex_.Invalidate();
        ForgetNames();
    }

    // Family search answers by exact name; -1 is an answer too.
    using NameCacheMap = std::map<KsString, int32_t, KsStringLess>;
    const NameCacheMap& NameCache() const { return nameCache_; }
    const int32_t* CachedFamily(const KsString& name) const {
        const auto found = nameCache_.find(name);
        return found == nameCache_.end() ? nullptr : &found->second;
    }
    void CacheFamily(const KsString& name, int32_t family) { nameCache_[name] = family; }
    // Substitute answers by exact name, valid as long as the name cache.
    const KsSubstituteAnswer* CachedSubstitute(const KsString& name) const {
        const auto found = substituteCache_.find(name);
        return found == substituteCache_.end() ? nullptr : &found->second;
    }
    void CacheSubstitute(const KsString& name, const KsSubstituteAnswer& answer) {
        substituteCache_[name] = answer;
    }
    void ForgetNames() {
        nameCache_.clear();
        substituteCache_.clear();
    }

    // Names asked for and not found, in first-request order, until the host
    // clears them; each name (compared exactly) once, at most
    // KS_MAX_MISSING_FONT_NAMES. False when the name was known or the list full.
    const std::vector<KsMissingFontName>& MissingNames() const { return missingNames_; }
    bool RememberMissingName(const KsMissingFontName& missing) {
        if (missingNames_.size() >= KS_MAX_MISSING_FONT_NAMES) return false;
        if (!missingNameSet_.insert(missing.Name).second) return false;
        missingNames_.push_back(missing);
        return true;
    }
    void ForgetMissingNames() {
        missingNames_.clear();
        missingNameSet_.clear();
    }

    // The host's settings: default font name and its use, the data font
    // file path, the symbol font name, the string list it never reads.
    KsFontMgrInitializationData& Settings() { return settings_; }
    const KsFontMgrInitializationData& Settings() const { return settings_; }
    const KsString& SymbolFontName() const { return settings_.SymbolFontName; }
    KsSArray<KsString>& FontDirectories() { return fontDirectories_; }
    int32_t Resolution() const { return resolution_; }
    void SetResolution(int32_t dotsPerInch) { resolution_ = dotsPerInch; }
    // The Windows language id family names are read in; -1 until set.
    int32_t LanguageId() const { return languageId_; }
    void SetLanguageId(int32_t id) { languageId_ = id; }

    // Key of the symbol font family, set by registration and the lookup.
    KsFontKey& SymbolFontKey() { return symbolFontKey_; }
    const KsFontKey& SymbolFontKey() const { return symbolFontKey_; }

    // The CAD metrics of `name` (no type marker) for `type`, from the data
    // font file of the settings or the built-in tables, cached (see
    // estimate::KsDataFontCache::Find); null when there are none.
    C_ptr<estimate::KsDataFont> FindDataFontMetrics(const KsString& name, EFontType type) {
        return dataFonts_.Find(settings_.DataFontFilePath, name, type);
    }
    // The records made so far and the names found nowhere.
    const estimate::KsDataFontCache& DataFonts() const { return dataFonts_; }
    void ForgetDataFonts() { dataFonts_.Forget(); }

private:
    // The manager's reference to the shared FreeType library; faces hold
    // their own, so font handles the host keeps may outlive the manager.
    ft::LibraryRef freeType_ = ft::Acquire();

    KsSArray<registry::FamilyRecord> families_;
    int32_t resolution_ = kDefaultResolution;
    int32_t languageId_ = -1;
    estimate::KsDataFontCache dataFonts_;
    KsSArray<KsString> fontDirectories_;
    KsFontMgrInitializationData settings_;
    NameCacheMap nameCache_;
    std::map<KsString, KsSubstituteAnswer, KsStringLess> substituteCache_;
    std::vector<KsMissingFontName> missingNames_;
    std::set<KsString, KsStringLess> missingNameSet_;
    KsFontKey symbolFontKey_;
    // Follows families_: registration and the family search query it.
    registry::FamilyNameIndex nameIndex_;
};

// The process-wide manager; null while none exists.
extern KsFontMgr* g_fontMgr;

}  // namespace ks::fontmgr

#endif
