// SPDX-License-Identifier: MIT
#include "naming/font_naming.h"

#include <string>
#include <string_view>

#include "naming/cad_font_tables.h"

namespace ks::naming {

namespace {

// Which table an entry sits in decides how its text is matched. Texts in kSuffixMarkers must be
// lower case, or they could not match the lowered copy.
struct Marker {
    const char16_t* text;
    EFontType type;
};

// Searched in this order; the first found wins. Each holds a parenthesis.
constexpr Marker kTypeMarkers[] = {
    {u" (ps)", KS_FONT_TYPE_POSTSCRIPT},
    {u" (fnx)", KS_FONT_TYPE_UG},
    {u" (font)", KS_FONT_TYPE_CATIA},
    {u"(creofnx)", KS_FONT_TYPE_CREO},
    {u"(creotruetype)", KS_FONT_TYPE_CREO_TRUETYPE},
};

// Searched in a lower-case copy.
constexpr Marker kSuffixMarkers[] = {
    {u"(fnx)", KS_FONT_TYPE_UG},
    {u"(truetype)", KS_FONT_TYPE_TRUETYPE},
    {u"(creofnx)", KS_FONT_TYPE_CREO},
    {u"(ndx)", KS_FONT_TYPE_NDX},
    {u"(creotruetype)", KS_FONT_TYPE_CREO_TRUETYPE},
};

bool Equals(const KsString& name, const char16_t* text) { return name.Compare(text) == 0; }

void AppendText(KsString& name, const char16_t* text) {
    name.Append(text, int(std::char_traits<char16_t>::length(text)));
}

}  // namespace

EFontType TypeOfText(const char16_t* text, size_t& baseLength) {
    const std::u16string_view name(text);
    // Set before the first return, so a name without a marker reports its full length.
    baseLength = name.size();
    if (name.empty()) return KS_FONT_TYPE_NONE;
    if (name == kCreoDefaultName) return KS_FONT_TYPE_CREO_DEFAULT;
    // Every marker holds a parenthesis; most names have none.
    if (name.find(u'(') == std::u16string_view::npos) return KS_FONT_TYPE_TRUETYPE;
    // Table order counts, not the place in the name: "a (fnx) (ps)" is PostScript with base "a
    // (fnx)", 7 units.
    for (const Marker& marker : kTypeMarkers) {
        const size_t at = name.find(marker.text);
        if (at != std::u16string_view::npos) {
            baseLength = at;
            return marker.type;
        }
    }
    return KS_FONT_TYPE_TRUETYPE;
}

EFontType TypeFromName(KsString& name) {
    if (name.IsEmpty()) return KS_FONT_TYPE_NONE;
    size_t baseLength = 0;
    const EFontType type = TypeOfText(name.Data(), baseLength);
    // Cuts the marker and whatever follows it.
    if (baseLength != name.Length()) name = name.Left(int(baseLength));
    return type;
}

void SuffixByType(int type, KsString& name, const KsString& symbolFontName) {
    // The symbol font keeps its bare name whatever the type.
    if (name.Compare(symbolFontName.Data()) == 0) return;
    switch (type) {
        case KS_FONT_TYPE_CATIA:
            AppendText(name, u" (font)");
            break;
        case KS_FONT_TYPE_POSTSCRIPT:
            AppendText(name, u" (ps)");
            break;
        case KS_FONT_TYPE_UG:
        case KS_FONT_TYPE_UG_SYMBOLS:
            AppendText(name, u" (fnx)");
            break;
        default:
            break;
    }
}

EFontType NameWithSuffix(KsString& name, const KsString& symbolFontName) {
    // These names have fixed spellings, and a suffix would stop later comparisons from matching.
    if (name.IsEmpty() || name.Compare(symbolFontName.Data()) == 0 || Equals(name, kSymbolsName) ||
        Equals(name, kUnknownName))
        return KS_FONT_TYPE_NONE;
    if (Equals(name, kCreoDefaultName)) return KS_FONT_TYPE_CREO_DEFAULT;

    KsString lower = name;
    lower.MakeLower();
    for (const Marker& marker : kSuffixMarkers) {
        const int at = lower.Find(marker.text);
        if (at < 0) continue;
        // Both are rewritten to the standard form: "Alien(FNX)" is cut at 5 and becomes "Alien
        // (fnx)", while "Arial (TrueType)" becomes "Arial", since TrueType has no suffix. Names
        // with the other markers stay as written.
        if (marker.type == KS_FONT_TYPE_UG || marker.type == KS_FONT_TYPE_TRUETYPE) {
            name = name.Left(at);
            name.TrimRight();
            SuffixByType(marker.type, name, symbolFontName);
        }
        return marker.type;
    }
    // "ROM1" becomes "ROM1 (font)", and "Foo" becomes "Foo (ps)".
    const EFontType type = IsCatiaCode(name) ? KS_FONT_TYPE_CATIA : KS_FONT_TYPE_POSTSCRIPT;
    SuffixByType(type, name, symbolFontName);
    return type;
}

void RichTextName(KsString& name) {
    if (name.IsEmpty()) {
        name = KsString(kUnknownName);
        return;
    }
    // The marker is cut first and only the UG one put back, so "Foo (ps)" is written as "Foo".
    const EFontType type = TypeFromName(name);
    if (type == KS_FONT_TYPE_TRUETYPE) AppendText(name, u" (TrueType)");
    if (type == KS_FONT_TYPE_UG) AppendText(name, u" (fnx)");
}

// The empty test comes first, so a missing name is not taken for the symbol font.
bool IsSymbolFontName(const KsString& name) {
    return !name.IsEmpty() && name.CompareNoCase(kDefaultSymbolFontName) == 0;
}

}  // namespace ks::naming
