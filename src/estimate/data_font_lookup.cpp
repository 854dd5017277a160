#include "estimate/data_font_lookup.h"

#include <cstdio>

#include "core/file_utils.h"
#include "core/tstring.h"
#include "estimate/data_font_file.h"
#include "naming/cad_font_tables.h"

namespace ks::estimate {

using naming::FindCatiaFontRow;
using naming::FindCreoFontRow;
using naming::FindUgFontRow;
using naming::KsCatiaFontRow;
using naming::KsCreoFontRow;
using naming::KsUgFontRow;

namespace {

bool HoldsName(const KsSArray<KsString>& names, const KsString& name) {
    for (const KsString& held : names)
        if (held.Compare(name.Data()) == 0) return true;
    return false;
}

C_ptr<KsDataFont> CachedRecord(const KsSArray<C_ptr<KsDataFont>>& fonts, const KsString& name,
                               EFontType type) {
    for (const C_ptr<KsDataFont>& font : fonts)
        if (font->Answers(name, type)) return font;
    return {};
}

// Closes the stream on every way out of the read.
struct StreamCloser {
    FILE* stream;
    ~StreamCloser() { Qorm::TFileUtils::CloseFile(stream); }
};

C_ptr<KsDataFont> RecordFromFile(const KsString& path, const KsString& name, EFontType type) {
    if (path.IsEmpty()) return {};
    FILE* stream = Qorm::TFileUtils::OpenFile(Qorm::TString(path.Data()), Qorm::TString("r"), false);
    if (!stream) return {};
    StreamCloser closer{stream};
    return KsDataFontFileReader::Read(stream, name, type);
}

// A table row gives its width to every character: one range (0, 0, width).
void AddNominalWidth(KsDataFont& font, uint16_t width) {
    if (width != 0) font.CharRanges.Add({0, 0, width});
}

// Every table gives the character set and the heights.
template <class Row>
C_ptr<KsDataFont> RecordFromRow(const Row& row, const KsString& name, EFontType type) {
    C_ptr<KsDataFont> font(new KsDataFont(name, type));
    font->CharSet = EPRCCharSet(row.charSet);
    font->Ascent = row.ascent;
    font->Descent = row.descent;
    font->ReferenceHeight = row.referenceHeight;
    return font;
}

C_ptr<KsDataFont> RecordFromCatiaRow(const naming::KsCatiaFontRow& row, const KsString& name,
                                     EFontType type) {
    C_ptr<KsDataFont> font = RecordFromRow(row, name, type);
    font->AscentMore = row.ascentMore;
    AddNominalWidth(*font, row.fixedWidth);
    return font;
}

C_ptr<KsDataFont> RecordFromUgRow(const naming::KsUgFontRow& row, const KsString& name, EFontType type) {
    C_ptr<KsDataFont> font = RecordFromRow(row, name, type);
    font->LineSpacing = row.lineSpacing;
    font->CharSpacing = row.charSpacing;
    AddNominalWidth(*font, row.fixedWidth);
    return font;
}

bool HasTables(EFontType type) { return type >= KS_FONT_TYPE_CATIA && type <= KS_FONT_TYPE_CREO_DEFAULT; }

// Null when the type's tables have no row of that name.
C_ptr<KsDataFont> RecordFromTables(const KsString& name, EFontType type) {
    if (type == KS_FONT_TYPE_CATIA || type == KS_FONT_TYPE_POSTSCRIPT) {
        const naming::KsCatiaFontRow* row = naming::FindCatiaFontRow(name);
        return row ? RecordFromCatiaRow(*row, name, type) : nullptr;
    }
    if (type == KS_FONT_TYPE_UG || type == KS_FONT_TYPE_UG_SYMBOLS) {
        const naming::KsUgFontRow* row = naming::FindUgFontRow(name);
        return row ? RecordFromUgRow(*row, name, type) : nullptr;
    }
    const naming::KsCreoFontRow* row = naming::FindCreoFontRow(name);
    return row ? RecordFromRow(*row, name, type) : nullptr;
}

}  // namespace

C_ptr<KsDataFont> KsDataFontCache::Find(const KsString& path, const KsString& name, EFontType type) {
    // Only types without tables remember names for good: a name that one of
    // them found nowhere may still have a table row under a CAD type.
    if (!HasTables(type) && HoldsName(namesWithoutMetrics_, name)) return {};
    if (C_ptr<KsDataFont> cached = CachedRecord(records_, name, type)) return cached;
    // A CAD name found nowhere is asked again only once the file changed.
    if (HasTables(type) && cadNamesWithoutMetrics_.Holds(path, name, type)) return {};
    C_ptr<KsDataFont> font = RecordFromFile(path, name, type);
    if (!font && HasTables(type)) font = RecordFromTables(name, type);
    if (!font) {
        if (HasTables(type))
            cadNamesWithoutMetrics_.Add(name, type);
        else
            namesWithoutMetrics_.Add(name);
        return {};
    }
    font->Normalise();
    records_.Add(font);
    return font;
}

void KsDataFontCache::Forget() {
    records_.RemoveAll();
    namesWithoutMetrics_.RemoveAll();
    cadNamesWithoutMetrics_ = KsDataFontMisses();
}

}  // namespace ks::estimate
