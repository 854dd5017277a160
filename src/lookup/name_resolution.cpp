// SPDX-License-Identifier: MIT
#include "lookup/name_resolution.h"

#include "lookup/metric_substitutes.h"
#include "lookup/stand_ins.h"
#include "naming/font_naming.h"
#include "platform/text_codec.h"
#include "platform/trace.h"

namespace ks::lookup {

using naming::TypeFromName;
using registry::FamilyRecord;

namespace {

// Same base ignoring case: the rule for an equal or another type; else none.
bool BaseMatches(const KsString& name, const KsString& requestBase, EFontType requestType, bool& sameType) {
    KsString base = name;
    const EFontType type = TypeFromName(base);
    if (base.CompareNoCase(requestBase.Data()) != 0) return false;
    // Written only on a match, so callers must not read it after false. A request of
    // KS_FONT_TYPE_NONE counts every type as the same.
    sameType = type == requestType || requestType == KS_FONT_TYPE_NONE;
    return true;
}

// The type marker of `name` with what follows it ("Arial (ps)": " (ps)").
KsString MarkerOf(const KsString& name, const KsString& base) {
    // Relies on `base` being the front part of `name`: 10 units less 5 leaves the last 5 of "Arial
    // (ps)". Without a marker the result is empty.
    return name.Right(int(name.Length()) - int(base.Length()));
}

// The four rules that MatchRule can return.
bool FoundTheName(EFontResolutionRule rule) {
    return rule == EFontResolutionRule::FamilyName || rule == EFontResolutionRule::FamilyNameOfAnotherType ||
           rule == EFontResolutionRule::LocalizedName ||
           rule == EFontResolutionRule::LocalizedNameOfAnotherType;
}

}  // namespace

// Both strict lookups and the missing-name list depend on this set: a rule added here is accepted
// by ResolveFamily when strict and no longer recorded by RememberMissing.
bool NamesTheFont(EFontResolutionRule rule) {
    return FoundTheName(rule) || rule == EFontResolutionRule::FaceName ||
           rule == EFontResolutionRule::InstalledFontFile || rule == EFontResolutionRule::FontFileFamily;
}

// Works the rule out again after the search, which returns only an index. `family` must be a valid
// index that the search gave for this `name`, because the last return assumes that some name
// matched.
EFontResolutionRule MatchRule(const registry::FamilyTable& families, const KsString& name, int family) {
    KsString base = name;
    const EFontType type = TypeFromName(base);
    const FamilyRecord& record = families[family];
    bool sameType = true;
    // The family's own name decides first, even when its type differs and a localized name would
    // have the same type.
    if (BaseMatches(record.Name, base, type, sameType))
        return sameType ? EFontResolutionRule::FamilyName : EFontResolutionRule::FamilyNameOfAnotherType;
    // The search found an equal type at once and otherwise the last name of
    // another type; a family with both kinds of localized name matched the
    // first way if it could.
    bool anyOtherType = false;
    for (const Qorm::TString& localized : record.LocalizedNames) {
        if (!BaseMatches(KsString(localized), base, type, sameType)) continue;
        if (sameType) return EFontResolutionRule::LocalizedName;
        // Keep looking, since a later localized name may still match with the same type, which
        // takes precedence.
        anyOtherType = true;
    }
    return anyOtherType ? EFontResolutionRule::LocalizedNameOfAnotherType
                        : EFontResolutionRule::LocalizedName;
}

std::string NarrowName(const KsString& name) { return name.Data() ? platform::Utf16ToUtf8(name.Data()) : ""; }

// What a name not in the table resolved to, for the trace.
std::string StandInText(const LookupTables& tables, const FamilyAnswer& answer) {
    if (answer.family == -1) return "no family";
    const std::string family = "\"" + NarrowName(tables.families[answer.family].Name) + "\"";
    switch (answer.rule) {
        case EFontResolutionRule::MetricSubstitute:
            return "metric substitute " + family;
        case EFontResolutionRule::DefaultFont:
            return "default font " + family;
        default:
            return "first family " + family;
    }
}

int SearchSubstitute(const LookupTables& tables, const KsString& name, KsString& standIn) {
    // The key is the full name with its marker, so "Arial" and "Arial (ps)" have separate answers.
    // A remembered -1 also returns here.
    if (const KsSubstituteAnswer* cached = tables.names.Substitute(name)) {
        standIn = cached->StandIn;
        return cached->Family;
    }
    KsSubstituteAnswer answer;
    KsString base = name;
    TypeFromName(base);
    if (const substitutes::Row* row = substitutes::RowOf(base)) {
        const KsString marker = MarkerOf(name, base);
        for (const char16_t* candidate : row->candidates) {
            // Unused places are null and come last, so the first null ends the row.
            if (!candidate) break;
            KsString wanted(candidate);
            // The requested type carries over: "Arial (ps)" tries "Liberation Sans (ps)", then
            // "Arimo (ps)", then "Nimbus Sans (ps)".
            if (!marker.IsEmpty()) wanted.Append(marker.Data(), int(marker.Length()));
            const int family = SearchFamily(tables, wanted);
            if (family != -1) {
                // Keeps the table's name without the marker, not the name that was searched.
                answer = {family, KsString(candidate)};
                break;
            }
        }
    }
    // Failures are stored too, so a name without an installed substitute is searched once per
    // cache lifetime.
    tables.names.RememberSubstitute(name, answer);
    standIn = answer.StandIn;
    return answer.Family;
}

FamilyAnswer ResolveFamily(const LookupTables& tables, const LookupSettings& settings, const KsString& name,
                           bool strict) {
    FamilyAnswer answer;
    answer.family = SearchFamily(tables, name);
    if (answer.family != -1) {
        answer.rule = MatchRule(tables.families, name, answer.family);
        return answer;
    }
    answer = StandInFor(tables, settings, name);
    if (strict && !NamesTheFont(answer.rule)) {
        const bool strokeFont = answer.strokeFont;
        answer = FamilyAnswer();
        answer.strokeFont = strokeFont;
    }
    KS_TRACE_AT(kLookup, 2, "\"%s\" not found: %s", NarrowName(name).c_str(),
                StandInText(tables, answer).c_str());
    return answer;
}

void RememberMissing(KsMissingNames& names, const registry::FamilyTable& families, const KsString& name,
                     const FamilyAnswer& answer) {
    if (name.IsEmpty() || NamesTheFont(answer.rule)) return;
    KsMissingFontName missing;
    missing.Name = name;
    missing.Rule = answer.rule;
    // StandInFamily keeps its default when nothing answered, because -1 must not index the table.
    if (answer.family != -1) missing.StandInFamily = families[answer.family].Name;
    names.Remember(missing);
}

LookupStatus KeyByName(const LookupTables& tables, const LookupSettings& settings, const KsString& name,
                       unsigned short size, char attributes, KsFontKey& key) {
    // Each fallback runs only while `family` is still -1, so the order of these steps is the order
    // of preference.
    int family = SearchFamily(tables, name);
    KsString unused;
    if (family == -1) family = SearchSubstitute(tables, name, unused);
    if (family == -1 && !settings.defaultFontName.IsEmpty())
        family = SearchFamily(tables, settings.defaultFontName);
    if (family == -1 && tables.families.Count() != 0) family = 0;
    return KeyByIndex(tables.families, family, size, attributes, key);
}

LookupStatus KeyByRequest(const LookupTables& tables, const LookupSettings& settings, KsMissingNames& missing,
                          const KsString& name, unsigned short size, char attributes, KsFontKey& key,
                          bool strict, KsFontResolution* record) {
    const FamilyAnswer answer = ResolveFamily(tables, settings, name, strict);
    // Recorded before the key is made, so a missing name is listed even when no key results.
    RememberMissing(missing, tables.families, name, answer);
    KsFontKey found;
    const LookupStatus status =
        KeyByIndex(tables.families, answer.family, size, char(attributes | answer.style), found);
    // On failure the caller's key keeps its old value.
    if (status == LookupStatus::kFound) key = found;
    if (!record) return status;

    KsFontResolution resolution;
    resolution.RequestedName = name;
    resolution.SearchedName = name;
    resolution.SearchedName.MakeUnique();
    // TypeFromName cuts the marker off its argument, leaving the base in SearchedName while
    // RequestedName stays whole.
    resolution.RequestedType = TypeFromName(resolution.SearchedName);
    resolution.StrokeFontWithoutOutline = answer.strokeFont;
    if (status == LookupStatus::kFound) {
        resolution.Rule = answer.rule;
        resolution.StandInName = answer.standIn;
        resolution.FamilyIndex = answer.family;
        const FamilyRecord& family = tables.families[answer.family];
        resolution.FamilyName = family.Name;
        // The style index comes from the key just made, so path and face describe the style that
        // the key holds.
        resolution.FilePath = family.StyleFilePath(found.FontStyleIndex());
        resolution.FaceIndex = family.StyleFaceIndex(found.FontStyleIndex());
        resolution.SymbolsNotAvailable = answer.symbolsMissing;
        resolution.StyleFromName = answer.style;
    }
    *record = resolution;
    return status;
}

}  // namespace ks::lookup
