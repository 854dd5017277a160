// SPDX-License-Identifier: MIT
#include "lookup/stand_ins.h"

#include <string>
#include <vector>

#include "lookup/family_lookup.h"
#include "naming/font_naming.h"
#include "registry/face_coverage.h"

namespace ks::lookup {

using naming::TypeFromName;

using names::Script;
using names::StrokeKind;
using platform::GenericFamily;

namespace {

// Extensions that make a name a font file name as CAD files write them.
constexpr const char16_t* kFontExtensions[] = {u".ttf", u".otf", u".ttc", u".otc", u".pfb",
                                               u".pfa", u".fon", u".shx", u".shp"};
// Both endings are also in kFontExtensions, so FileNamePart accepts a stroke file before
// IsStrokeFile is asked. The 5 holds four characters and the closing zero; a longer extension
// needs a larger bound.
constexpr const char16_t kStrokeExtensions[][5] = {u".shx", u".shp"};

// Free families of the generic kinds, as Debian packages them
// (fonts-dejavu-core, fonts-liberation2, fonts-croscore, fonts-urw-base35,
// fonts-noto-core, fonts-freefont-ttf), for systems whose font
// configuration lists none.
constexpr const char16_t* kSans[] = {u"DejaVu Sans", u"Liberation Sans", u"Arimo",
                                     u"Nimbus Sans", u"Noto Sans",       u"FreeSans"};
constexpr const char16_t* kSerif[] = {u"DejaVu Serif", u"Liberation Serif", u"Tinos",
                                      u"Nimbus Roman", u"Noto Serif",       u"FreeSerif"};
constexpr const char16_t* kMonospace[] = {u"DejaVu Sans Mono", u"Liberation Mono", u"Cousine",
                                          u"Nimbus Mono PS",   u"Noto Sans Mono",  u"FreeMono"};
// Diameter, position and cylindricity: the GD&T symbols a stand-in must have.
constexpr char16_t kGdtSample[] = u"\u2300\u2316\u232D";

// The text must be longer than the ending, so a bare ".shx" is no file name while "a.shx" is one.
bool EndsWithNoCase(const KsString& text, const char16_t* ending) {
    const int length = int(std::char_traits<char16_t>::length(ending));
    return int(text.Length()) > length && text.Right(length).CompareNoCase(ending) == 0;
}

// The file name of a name written as a font file, with or without a folder
// and with either slash; empty when `base` is no font file name.
KsString FileNamePart(const KsString& base) {
    // Ends up just after the last slash of either kind. For "C:\fonts\txt.shx", 16 units long, it
    // is 9, and the last 7 units give "txt.shx". A name that ends in a slash leaves an empty part,
    // which matches no extension.
    int start = 0;
    for (int i = 0; i < int(base.Length()); ++i) {
        if (base.Data()[i] == u'/' || base.Data()[i] == u'\\') start = i + 1;
    }
    const KsString file = base.Right(int(base.Length()) - start);
    for (const char16_t* extension : kFontExtensions) {
        if (EndsWithNoCase(file, extension)) return file;
    }
    return KsString();
}

KsString Stem(const KsString& fileName) {
    // Only the last dot counts, and one at index 0 does not: "romans.shx" gives "romans",
    // "a.b.shx" gives "a.b", ".shx" stays whole. An empty name starts at -1 and is returned as it
    // is.
    int dot = int(fileName.Length()) - 1;
    while (dot > 0 && fileName.Data()[dot] != u'.') --dot;
    return dot > 0 ? fileName.Left(dot) : fileName;
}

bool IsStrokeFile(const KsString& fileName) {
    for (const char16_t* extension : kStrokeExtensions) {
        if (EndsWithNoCase(fileName, extension)) return true;
    }
    return false;
}

// The style bits of style slot `slot`.
char SlotStyle(int slot) {
    // Bit 1 of the slot is bold and bit 0 italic, so slots 0 to 3 are regular, italic, bold and
    // bold italic.
    return char(((slot & 2) ? KS_FONT_ATTR_BOLD : 0) | ((slot & 1) ? KS_FONT_ATTR_ITALIC : 0));
}

// The family with a font file named `fileName` (ignoring case), its slot's
// style in `style`; -1 when none.
int FamilyWithFile(const registry::FamilyTable& families, const KsString& fileName, char& style) {
    // Families are tried in table order and slots from 0 up, so the first match wins when two
    // families list files of the same name. `style` is written only on a match; callers set it
    // beforehand.
    for (uint32_t family = 0; family < families.Count(); ++family) {
        for (int slot = 0; slot < 4; ++slot) {
            const KsString& path = families[family].FilePaths[slot];
            // Keeps the lengths below from going negative, and skips slots without a file, since
            // the callers pass a name that is not empty.
            if (path.Length() < fileName.Length()) continue;
            const KsString tail = path.Right(int(fileName.Length()));
            const int before = int(path.Length()) - int(fileName.Length()) - 1;
            // The match must begin at a folder boundary. For "/usr/arial.ttf" and "arial.ttf",
            // `before` is 14 - 9 - 1 = 4, a slash; in "myarial.ttf" it is 1, a letter, so that
            // file is passed over. -1 means the path is the bare file name.
            if (before >= 0 && path.Data()[before] != u'/' && path.Data()[before] != u'\\') continue;
            if (tail.CompareNoCase(fileName.Data()) != 0) continue;
            style = SlotStyle(slot);
            return int(family);
        }
    }
    return -1;
}

// The family with a face whose typographic family, full or PostScript name
// is `name` (ignoring case), the style that name selects in `style`; -1
// when none.
int FamilyWithFaceName(const registry::FamilyTable& families, const KsString& name, char& style) {
    for (uint32_t family = 0; family < families.Count(); ++family) {
        const registry::FamilyRecord& record = families[family];
        const bool found = record.FindFaceName([&](const char16_t* text, int8_t slot) {
            if (name.CompareNoCase(text) != 0) return false;
            // A negative slot means the name selects no particular face, so no style bits are set.
            style = slot < 0 ? char(0) : SlotStyle(slot);
            return true;
        });
        if (found) return int(family);
    }
    return -1;
}

// A name as found, or through its metric-compatible substitutes.
int SearchOrSubstitute(const LookupTables& tables, const KsString& name) {
    // The name itself goes first, so a substitute is used only when the wanted family is absent.
    // The substitute's name is dropped here because GenericFamilyOf reports the name held in the
    // family table.
    const int family = SearchFamily(tables, name);
    if (family != -1) return family;
    KsString standIn;
    return SearchSubstitute(tables, name, standIn);
}

// The spans view constant arrays that live as long as the program, so callers may keep them. The
// return after the switch also serves a value outside the enumeration.
std::span<const char16_t* const> BuiltInFamilies(GenericFamily generic) {
    switch (generic) {
        case GenericFamily::kSerif:
            return kSerif;
        case GenericFamily::kMonospace:
            return kMonospace;
        case GenericFamily::kSans:
            break;
    }
    return kSans;
}

// The first installed family of the script's candidates that covers it.
int ScriptFamily(const LookupTables& tables, Script script) {
    // A stored -1 is an answer too: a script without a covering family is not searched for again.
    // The stored numbers are indexes into the family table and hold only while that table stays as
    // it is.
    const auto cached = tables.names.StandIns().byScript.find(int(script));
    if (cached != tables.names.StandIns().byScript.end()) return cached->second;
    // The system's preferred sans families come before the script's own list, so text in that
    // script looks like the rest of the system when such a family covers it.
    std::vector<std::u16string> candidates = tables.aliases.Generic(GenericFamily::kSans);
    for (const char16_t* family : names::FamiliesCovering(script)) candidates.emplace_back(family);
    int found = -1;
    for (const std::u16string& candidate : candidates) {
        const int family = SearchFamily(tables, KsString(candidate.c_str()));
        // Being installed is not enough: a family that lacks any character of the script's sample
        // is passed over and the next candidate tried.
        if (family != -1 && FamilyCovers(tables, family, names::SampleOf(script))) {
            found = family;
            break;
        }
    }
    tables.names.StandIns().byScript[int(script)] = found;
    return found;
}

// The symbol font, else the default sans, when it has the GD&T symbols.
int SymbolsFamily(const LookupTables& tables, const LookupSettings& settings) {
    KsString unused;
    // Both families are looked up before the loop starts, so the default sans is resolved and
    // cached even when the symbol font qualifies. The order in the braces is the order of
    // preference.
    for (const int family : {SearchFamily(tables, settings.symbolFontName),
                             GenericFamilyOf(tables, GenericFamily::kSans, unused)}) {
        if (family != -1 && FamilyCovers(tables, family, kGdtSample)) return family;
    }
    return -1;
}

// The rule is set even when `family` is -1, so callers must test the family before they rely on
// the rule.
FamilyAnswer Answer(const registry::FamilyTable& families, int family, EFontResolutionRule rule) {
    FamilyAnswer answer;
    answer.family = family;
    answer.rule = rule;
    if (family != -1) answer.standIn = families[family].Name;
    return answer;
}

// The stand-in of a stroke font's kind; family -1 when none is installed.
FamilyAnswer StrokeStandIn(const LookupTables& tables, const LookupSettings& settings,
                           const names::StrokeFontRow& row) {
    const KsString& defaultName = settings.defaultFontName;
    FamilyAnswer answer;
    // The host's default font comes before any choice by kind. A failed search leaves -1 in
    // `answer.family`, which the other branch overwrites.
    if (!defaultName.IsEmpty() && (answer.family = SearchFamily(tables, defaultName)) != -1) {
        answer.rule = EFontResolutionRule::DefaultFont;
        answer.standIn = defaultName;
    } else {
        KsString unused;
        int family = -1;
        switch (row.kind) {
            case StrokeKind::kText:
                family = GenericFamilyOf(tables, GenericFamily::kSans, unused);
                break;
            case StrokeKind::kFixedPitch:
                family = GenericFamilyOf(tables, GenericFamily::kMonospace, unused);
                break;
            case StrokeKind::kBigFont:
                // Unlike the symbols case, a missing script family does not fall back to sans
                // here; -1 goes back to Uncached, which then runs the general chain.
                family = ScriptFamily(tables, names::ForLanguage(row.script, settings.languageId));
                break;
            case StrokeKind::kSymbols:
                family = SymbolsFamily(tables, settings);
                // A sans family without the symbols is still better than nothing, but the answer
                // has to say so. The flag stays false when no sans is installed either.
                if (family == -1) {
                    family = GenericFamilyOf(tables, GenericFamily::kSans, unused);
                    answer.symbolsMissing = family != -1;
                }
                break;
        }
        // Saved because the next line replaces the whole answer and would lose the flag.
        const bool symbolsMissing = answer.symbolsMissing;
        answer = Answer(tables.families, family, EFontResolutionRule::StrokeFontStandIn);
        answer.symbolsMissing = symbolsMissing;
    }
    answer.strokeFont = true;
    return answer;
}

// The chain after the file name and stroke font rules.
FamilyAnswer GeneralStandIn(const LookupTables& tables, const LookupSettings& settings, const KsString& name,
                            const KsString& base, const KsString& marker) {
    FamilyAnswer answer;
    // Takes the name with its marker and fills `standIn` itself, so the answer can go back
    // unchanged.
    answer.family = SearchSubstitute(tables, name, answer.standIn);
    if (answer.family != -1) {
        answer.rule = EFontResolutionRule::MetricSubstitute;
        return answer;
    }
    // Aliases are asked for by the bare name, but families are searched with the marker put back.
    // With marker " (ps)" and alias "Arimo" the search is for "Arimo (ps)", while the answer
    // reports plain "Arimo".
    for (const std::u16string& alias : tables.aliases.For(std::u16string(base.Data(), base.Length()))) {
        KsString wanted(alias.c_str());
        if (!marker.IsEmpty()) wanted.Append(marker.Data(), int(marker.Length()));
        const int family = SearchFamily(tables, wanted);
        if (family != -1) {
            answer = Answer(tables.families, family, EFontResolutionRule::SystemAlias);
            answer.standIn = KsString(alias.c_str());
            return answer;
        }
    }
    const KsString& defaultName = settings.defaultFontName;
    if (!defaultName.IsEmpty() && (answer.family = SearchFamily(tables, defaultName)) != -1) {
        answer.rule = EFontResolutionRule::DefaultFont;
        answer.standIn = defaultName;
        return answer;
    }
    const Script script = names::ScriptOf(base);
    // Latin names skip this step and go straight to the default sans, which needs no coverage
    // test.
    if (script != Script::kLatin) {
        const int family = ScriptFamily(tables, names::ForLanguage(script, settings.languageId));
        if (family != -1) return Answer(tables.families, family, EFontResolutionRule::ScriptCoverage);
    }
    KsString unused;
    const int sans = GenericFamilyOf(tables, GenericFamily::kSans, unused);
    if (sans != -1) return Answer(tables.families, sans, EFontResolutionRule::SystemDefaultSans);
    answer = FamilyAnswer();
    if (tables.families.Count() != 0) {
        answer.family = 0;
        answer.rule = EFontResolutionRule::FirstFamily;
    }
    return answer;
}

// The answer for a font file name: its installed file, else the family it
// stands for, resolved as that family's name is.
FamilyAnswer FileStandIn(const LookupTables& tables, const LookupSettings& settings, const KsString& fileName,
                         const KsString& marker) {
    char style = 0;
    // Searched with the extension on, so "x.ttf" does not find "x.otf". The slot that lists the
    // file decides the style.
    const int installed = FamilyWithFile(tables.families, fileName, style);
    if (installed != -1) {
        FamilyAnswer answer;
        answer.family = installed;
        answer.rule = EFontResolutionRule::InstalledFontFile;
        answer.style = style;
        return answer;
    }
    const names::FontFileRow* row = names::FontFileRowOf(fileName);
    // A known file gives its family's name, any other its stem. The marker was cut before the file
    // name was taken, so it goes back on: "Foo.ttf (ps)" without a row is resolved as "Foo (ps)".
    KsString named = row ? KsString(row->family) : Stem(fileName);
    if (!marker.IsEmpty()) named.Append(marker.Data(), int(marker.Length()));
    FamilyAnswer answer = ResolveFamily(tables, settings, named, false);
    if (NamesTheFont(answer.rule)) {
        answer.rule = EFontResolutionRule::FontFileFamily;
        answer.standIn = named;
    }
    // The row's bits are added to those already resolved, so a bold file stays bold when its
    // family name selects no style.
    answer.style = char(answer.style | (row ? row->style : 0));
    return answer;
}

// Tries face names, then font files, then stroke fonts, then the general chain; each step returns
// as soon as it has a family. StandInFor stores the result, so this runs once for a name until the
// cache is emptied.
FamilyAnswer Uncached(const LookupTables& tables, const LookupSettings& settings, const KsString& name) {
    KsString base = name;
    TypeFromName(base);
    // Everything from the marker on, so base and marker together give the name again: "Arial (ps)"
    // splits into 5 units of base and 5 of marker.
    const KsString marker = name.Right(int(name.Length()) - int(base.Length()));
    char style = 0;
    const int named = FamilyWithFaceName(tables.families, base, style);
    if (named != -1) {
        FamilyAnswer answer = Answer(tables.families, named, EFontResolutionRule::FaceName);
        answer.standIn = KsString();  // the font itself, by another of its names
        answer.style = style;
        return answer;
    }
    KsString strokeName = base;
    const KsString fileName = FileNamePart(base);
    if (!fileName.IsEmpty()) {
        // Outline font files leave here. A stroke file goes on with its stem, so "txt.shx" and
        // "txt" look up the same row.
        if (!IsStrokeFile(fileName)) return FileStandIn(tables, settings, fileName, marker);
        strokeName = Stem(fileName);
    }
    if (const names::StrokeFontRow* row = names::StrokeFontRowOf(strokeName)) {
        FamilyAnswer answer = StrokeStandIn(tables, settings, *row);
        if (answer.family != -1) return answer;
        // With no family for the row's kind the general chain decides, and the flag is set
        // afterwards because that chain does not set it.
        answer = GeneralStandIn(tables, settings, name, strokeName, marker);
        answer.strokeFont = true;
        return answer;
    }
    return GeneralStandIn(tables, settings, name, strokeName, marker);
}

}  // namespace

int GenericFamilyOf(const LookupTables& tables, GenericFamily generic, KsString& standIn) {
    auto& cache = tables.names.StandIns().byGeneric;
    auto cached = cache.find(int(generic));
    // Substitutes are tried for each candidate before the next one, so a substitute of the first
    // preferred family beats the second family itself.
    if (cached == cache.end()) {
        int found = -1;
        for (const std::u16string& candidate : tables.aliases.Generic(generic)) {
            if ((found = SearchOrSubstitute(tables, KsString(candidate.c_str()))) != -1) break;
        }
        for (const char16_t* candidate : BuiltInFamilies(generic)) {
            // Tested before the search, so a family found through the system's list is kept and
            // the built-in ones are not searched.
            if (found != -1) break;
            found = SearchOrSubstitute(tables, KsString(candidate));
        }
        cached = cache.emplace(int(generic), found).first;
    }
    // The name comes from the family table, also when a substitute led to the family, and is empty
    // for -1.
    standIn = cached->second == -1 ? KsString() : tables.families[cached->second].Name;
    return cached->second;
}

bool FamilyCovers(const LookupTables& tables, int family, const char16_t* sample) {
    // Turns away -1 as well, so a failed search may be passed in directly.
    if (family < 0 || family >= int(tables.families.Count())) return false;
    const registry::FamilyRecord& record = tables.families[family];
    const uint32_t slot = record.FileSlot(0);
    const KsString& path = record.FilePaths[slot];
    if (path.IsEmpty()) return false;
    // The coverage the walk or the index kept spares opening the face; a
    // record without it (made by name) has its face read the same way.
    const registry::SharedCoverage& kept = record.SlotCoverage[slot];
    const registry::FaceCoverage read =
        kept ? registry::FaceCoverage() : registry::ReadFaceCoverage(path, record.SlotFaces[slot]);
    const registry::CharCoverage& characters = kept ? (*kept).Characters : read.Characters;
    // Reads single UTF-16 units, so a sample must keep to characters that fit in one; the halves
    // of a surrogate pair would be looked up separately. An empty sample counts as covered.
    for (const char16_t* c = sample; *c; ++c) {
        if (!characters.Contains(*c)) return false;
    }
    return true;
}

FamilyAnswer StandInFor(const LookupTables& tables, const LookupSettings& settings, const KsString& name) {
    KsStandInCache& standIns = tables.names.StandIns();
    const KsString& defaultName = settings.defaultFontName;
    // Answers depend on the default font and the language, so a change in either empties the cache
    // before anything is read from it. The name is compared with case, so a change of case alone
    // also empties it.
    if (standIns.defaultFontName.Compare(defaultName.Data()) != 0 ||
        standIns.languageId != settings.languageId) {
        // Drops the script and generic results together with the names. The two settings are
        // stored right after, or every call would empty the cache again.
        standIns = KsStandInCache();
        standIns.defaultFontName = defaultName;
        standIns.languageId = settings.languageId;
    }
    auto& cache = standIns.byName;
    const auto cached = cache.find(name);
    if (cached != cache.end()) {
        const KsStandInAnswer& hit = cached->second;
        return {hit.Family, hit.Rule, hit.StandIn, hit.Style, hit.StrokeFont, hit.SymbolsMissing};
    }
    const FamilyAnswer answer = Uncached(tables, settings, name);
    // Stored whatever the outcome, so a name without a family is not taken through the chain
    // again. A field added to FamilyAnswer must be copied here and in the return for a hit, or
    // cached answers lose it.
    cache[name] = {answer.family, answer.rule,       answer.standIn,
                   answer.style,  answer.strokeFont, answer.symbolsMissing};
    return answer;
}

}  // namespace ks::lookup
