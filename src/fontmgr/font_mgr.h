// KsFontMgr: the one manager behind the exported functions.
#ifndef KSFONTMGR_FONTMGR_FONT_MGR_H
#define KSFONTMGR_FONTMGR_FONT_MGR_H

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "fontmgr/data_font.h"
#include "fontmgr/data_font_misses.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_key.h"
#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/fontlib.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "platform/system_aliases.h"
#include "registry/family_name_index.h"
#include "registry/family_record.h"
#include "registry/freetype_library.h"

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

// A stand-in found for a name that no family has: the whole answer of the
// fallback chain, with what the name itself selected.
struct KsStandInAnswer {
    int32_t Family = -1;
    EFontResolutionRule Rule = EFontResolutionRule::NotFound;
    KsString StandIn;
    char Style = 0;  // KS_FONT_ATTR_BOLD | KS_FONT_ATTR_ITALIC the name selected
    bool StrokeFont = false;
    bool SymbolsMissing = false;
};

// Stand-in answers, valid as long as the name cache and the settings they
// were found with: by requested name, and the family found for a script or
// a generic name (-1: none).
struct KsStandInCache {
    KsString defaultFontName;
    int32_t languageId = -1;
    std::map<KsString, KsStandInAnswer, KsStringLess> byName;
    std::map<int, int32_t> byScript;
    std::map<int, int32_t> byGeneric;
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
    KsStandInCache& StandIns() { return standIns_; }
    void ForgetNames() {
        nameCache_.clear();
        substituteCache_.clear();
        standIns_ = KsStandInCache();
    }
    // The system's font configuration, asked for aliases once a name is
    // missing; parsed on the first question.
    platform::SystemAliases& SystemAliases() { return systemAliases_; }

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

    // CAD metrics records made so far, and the names found nowhere.
    KsSArray<C_ptr<KsDataFont>>& DataFonts() { return dataFonts_; }
    KsSArray<KsString>& NamesWithoutMetrics() { return namesWithoutMetrics_; }
    // CAD names found nowhere, while the data font file stays unchanged.
    KsDataFontMisses& CadNamesWithoutMetrics() { return cadNamesWithoutMetrics_; }

private:
    // The manager's reference to the shared FreeType library; faces hold
    // their own, so font handles the host keeps may outlive the manager.
    registry::freetype::LibraryRef freeType_ = registry::freetype::Acquire();

    KsSArray<registry::FamilyRecord> families_;
    int32_t resolution_ = kDefaultResolution;
    int32_t languageId_ = -1;
    KsSArray<C_ptr<KsDataFont>> dataFonts_;
    KsSArray<KsString> namesWithoutMetrics_;
    KsDataFontMisses cadNamesWithoutMetrics_;
    KsSArray<KsString> fontDirectories_;
    KsFontMgrInitializationData settings_;
    NameCacheMap nameCache_;
    std::map<KsString, KsSubstituteAnswer, KsStringLess> substituteCache_;
    KsStandInCache standIns_;
    platform::SystemAliases systemAliases_;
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
