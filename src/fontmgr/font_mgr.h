// SPDX-License-Identifier: MIT
// KsFontMgr: the one manager behind the exported functions.
#ifndef KSFONTMGR_FONTMGR_FONT_MGR_H
#define KSFONTMGR_FONTMGR_FONT_MGR_H

#include <cstdint>
#include <vector>

#include "estimate/data_font.h"
#include "estimate/data_font_lookup.h"
#include "freetype/freetype_library.h"
#include "keys/fallback_fonts.h"
#include "ksfontmgr/c_ptr.h"
#include "ksfontmgr/font_key.h"
#include "ksfontmgr/font_length.h"
#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/fontlib.h"
#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "lookup/family_lookup.h"
#include "lookup/name_cache.h"
#include "platform/system_aliases.h"
#include "registry/family_record.h"
#include "registry/family_table.h"
#include "registry/loaded_stamps.h"

namespace ks::fontmgr {

// Screen resolution of a new manager, in dots per inch.
inline constexpr int32_t kDefaultResolution = 72;

// The manager composes the services of one session: the family table with
// its index, the lookup's answers and missing names, the CAD metrics cache,
// and the host's settings with the symbol font key. Subsystems reach them
// through these operations only.
class KsFontMgr {
public:
    // Copies the host's record; the symbol font name is always
    // kDefaultSymbolFontName, whatever the record says.
    explicit KsFontMgr(const KsFontMgrInitializationData& data);
    ~KsFontMgr();
    KsFontMgr(const KsFontMgr&) = delete;
    KsFontMgr& operator=(const KsFontMgr&) = delete;

    // The family table, which keeps its name index itself. After any change
    // other than appending records call TableChanged(), so that the name
    // cache follows.
    registry::FamilyTable& Families() { return families_; }
    const registry::FamilyTable& Families() const { return families_; }
    void TableChanged() {
        ForgetNames();
        fallback_.Forget();
    }

    // What the table was last loaded from by FontLibLoadFonts, for
    // revalidation; reset when the table is emptied.
    registry::LoadedStamps& Loaded() { return loaded_; }

    // The lookups of lookup/ on this manager's table (see there).
    int SearchFamily(const KsString& name);
    lookup::LookupStatus KeyByIndex(int family, unsigned short size, char attributes, KsFontKey& key);
    // The exported lookup, with the default font name of the settings and
    // the missing-name list; `record` may be null.
    lookup::LookupStatus KeyByRequest(const KsString& name, unsigned short size, char attributes,
                                      KsFontKey& key, bool strict, KsFontResolution* record);
    // Family search answers by exact name, valid until the table changes.
    const lookup::KsNameCache::FamilyMap& NameCache() const { return names_.Families(); }
    void ForgetNames() { names_.Forget(); }

    // Names asked for and not found (lookup::KsMissingNames).
    const std::vector<KsMissingFontName>& MissingNames() const { return missingNames_.Names(); }
    void ForgetMissingNames() { missingNames_.Forget(); }

    // The host's settings: default font name and its use, the data font
    // file path, the symbol font name, the string list it never reads.
    const KsFontMgrInitializationData& Settings() const { return settings_; }
    void SetDefaultFontName(const KsString& name) { settings_.DefaultFontName = name; }
    void SetUseDefaultFontName(bool use) { settings_.UseDefaultFontName = use; }
    void SetDataFontFilePath(const KsString& path) { settings_.DataFontFilePath = path; }
    const KsString& SymbolFontName() const { return settings_.SymbolFontName; }
    // The host's font directories, after the host library's folder when it
    // holds the default font; the storage is kept when the new list fits.
    const KsSArray<KsString>& FontDirectories() const { return fontDirectories_; }
    void SetFontDirectories(const KsSArray<KsString>& directories);
    int32_t Resolution() const { return resolution_; }
    void SetResolution(int32_t dotsPerInch) { resolution_ = dotsPerInch; }
    // The Windows language id family names are read in; -1 until set.
    int32_t LanguageId() const { return languageId_; }
    void SetLanguageId(int32_t id) { languageId_ = id; }

    // Key of the symbol font family. Registration sets its family when it
    // appends the symbol font; ResolveSymbolKey looks up the symbol font
    // name at 10 points, regular, with the fallbacks of the exported lookup
    // (without its missing-name list), and leaves the key on an empty table.
    const KsFontKey& SymbolFontKey() const { return symbolFontKey_; }
    void SetSymbolFontKey(const KsFontKey& key) { symbolFontKey_ = key; }
    void SetSymbolFontFamily(int family) { symbolFontKey_.SetFamily(family); }
    void ResolveSymbolKey();

    // The CAD metrics of `name` (no type marker) for `type`, from the data
    // font file of the settings or the built-in tables, cached (see
    // estimate::KsDataFontCache::Find); null when there are none.
    C_ptr<estimate::KsDataFont> FindDataFontMetrics(const KsString& name, EFontType type) {
        return dataFonts_.Find(settings_.DataFontFilePath, name, type);
    }
    // The records made so far and the names found nowhere.
    const estimate::KsDataFontCache& DataFonts() const { return dataFonts_; }
    void ForgetDataFonts() { dataFonts_.Forget(); }

    // Coverage fallback (keys::KsFallbackFonts): the setting, the source a
    // key's engine font uses for one call, the characters no family has.
    bool CoverageFallback() const { return fallback_.Enabled(); }
    void SetCoverageFallback(bool on) { fallback_.SetEnabled(on); }
    keys::FallbackSource FallbackFor(int family, uint32_t slot, bool vector, unsigned pixelSize);
    KsString UncoveredCharacters() const { return fallback_.UncoveredCharacters(); }
    void ForgetUncoveredCharacters() { fallback_.ForgetUncovered(); }

    // Width-preserving stand-ins (length_factor.cpp): the setting, and the
    // factor of a key and a text.
    bool KeepLength() const { return keepLength_; }
    void SetKeepLength(bool on) { keepLength_ = on; }
    KsLengthFactor LengthFactor(const KsFontKey& key, const KsString& text, bool vector);

private:
    // Moves a found stand-in's key to the size entry that keeps the missing
    // font's length, when its metrics are known; says so in the record.
    void KeepLengthOf(KsFontKey& key, KsFontResolution& record);

    // The manager's reference to the shared FreeType library; faces hold
    // their own, so font handles the host keeps may outlive the manager.
    ft::LibraryRef freeType_ = ft::Acquire();

    registry::FamilyTable families_;
    int32_t resolution_ = kDefaultResolution;
    int32_t languageId_ = -1;
    estimate::KsDataFontCache dataFonts_;
    KsSArray<KsString> fontDirectories_;
    KsFontMgrInitializationData settings_;
    lookup::KsNameCache names_;
    lookup::KsMissingNames missingNames_;
    KsFontKey symbolFontKey_;
    registry::LoadedStamps loaded_;
    keys::KsFallbackFonts fallback_;
    bool keepLength_ = false;

    // Asked for aliases once a name is missing; parsed on the first question.
    platform::SystemAliases systemAliases_;

    lookup::LookupTables Tables() { return {families_, names_, systemAliases_}; }
    lookup::LookupSettings LookupSettings() const {
        return {settings_.DefaultFontName, settings_.SymbolFontName, languageId_};
    }
};

// The process-wide manager; null while none exists.
extern KsFontMgr* g_fontMgr;

}  // namespace ks::fontmgr

#endif
