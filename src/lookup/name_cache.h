// SPDX-License-Identifier: MIT
// Answers of the family and substitute searches by exact name, and the names
// asked for and not found.
#ifndef KSFONTMGR_LOOKUP_NAME_CACHE_H
#define KSFONTMGR_LOOKUP_NAME_CACHE_H

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "ksfontmgr/font_resolution.h"
#include "ksfontmgr/ks_string.h"

namespace ks::lookup {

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

// Valid while the family table keeps its records; forget it on any other
// change.
class KsNameCache {
public:
    // Family search answers; -1 is an answer too.
    using FamilyMap = std::map<KsString, int32_t, KsStringLess>;
    const FamilyMap& Families() const { return families_; }
    const int32_t* Family(const KsString& name) const {
        const auto found = families_.find(name);
        return found == families_.end() ? nullptr : &found->second;
    }
    void RememberFamily(const KsString& name, int32_t family) { families_[name] = family; }

    const KsSubstituteAnswer* Substitute(const KsString& name) const {
        const auto found = substitutes_.find(name);
        return found == substitutes_.end() ? nullptr : &found->second;
    }
    void RememberSubstitute(const KsString& name, const KsSubstituteAnswer& answer) {
        substitutes_[name] = answer;
    }

    KsStandInCache& StandIns() { return standIns_; }

    void Forget() {
        families_.clear();
        substitutes_.clear();
        standIns_ = KsStandInCache();
    }

private:
    FamilyMap families_;
    std::map<KsString, KsSubstituteAnswer, KsStringLess> substitutes_;
    KsStandInCache standIns_;
};

// Names asked for and not found, in first-request order, until the host
// clears them; each name (compared exactly) once, at most
// KS_MAX_MISSING_FONT_NAMES.
class KsMissingNames {
public:
    const std::vector<KsMissingFontName>& Names() const { return names_; }
    // False when the name was known or the list full.
    bool Remember(const KsMissingFontName& missing) {
        if (names_.size() >= KS_MAX_MISSING_FONT_NAMES) return false;
        if (!known_.insert(missing.Name).second) return false;
        names_.push_back(missing);
        return true;
    }
    void Forget() {
        names_.clear();
        known_.clear();
    }

private:
    std::vector<KsMissingFontName> names_;
    std::set<KsString, KsStringLess> known_;
};

}  // namespace ks::lookup

#endif
