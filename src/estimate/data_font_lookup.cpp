// SPDX-License-Identifier: MIT
#include "estimate/data_font_lookup.h"

#include <climits>
#include <cstdio>

#include "core/file_utils.h"
#include "estimate/data_font_file.h"
#include "estimate/section_index.h"
#include "naming/cad_font_tables.h"

namespace ks::estimate {

using naming::FindCatiaFontRow;
using naming::FindCreoFontRow;
using naming::FindUgFontRow;
using naming::KsCatiaFontRow;
using naming::KsCreoFontRow;
using naming::KsUgFontRow;

namespace {

// The hash key of a name: its units up to the first zero, as far as
// KsString::Compare looks.
std::u16string KeyOf(const KsString& name) {
    return name.Data() ? std::u16string(name.Data()) : std::u16string();
}

// Closes the stream on every way out of the read.
struct StreamCloser {
    FILE* stream;
    ~StreamCloser() { Qorm::TFileUtils::CloseFile(stream); }
};

// The record of the section that begins `offset` bytes into the file, or
// of a read from its start without an offset.
C_ptr<KsDataFont> RecordFromFile(const KsString& path, const uint64_t* offset, const KsString& name,
                                 EFontType type) {
    FILE* stream = OpenDataFontFile(path, offset != nullptr);
    if (!stream) return {};
    StreamCloser closer{stream};
    if (offset && (*offset > uint64_t(LONG_MAX) || std::fseek(stream, long(*offset), SEEK_SET) != 0))
        std::rewind(stream);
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

// The hash indexes answer as the lists would when searched from the start:
// a name's records are kept in list order, so the first that answers the
// type is the one the list search finds.
C_ptr<KsDataFont> KsDataFontCache::CachedRecord(const KsString& name, EFontType type) const {
    const auto found = recordsByName_.find(KeyOf(name));
    if (found == recordsByName_.end()) return {};
    for (const uint32_t at : found->second)
        if (records_[at]->Answers(name, type)) return records_[at];
    return {};
}

C_ptr<KsDataFont> KsDataFontCache::ReadRecord(const KsString& path, const KsString& name, EFontType type) {
    uint64_t offset = 0;
    switch (sections_.Find(path, name, offset)) {
        case KsSectionIndex::Where::kNowhere:
            return {};
        case KsSectionIndex::Where::kAt:
            return RecordFromFile(path, &offset, name, type);
        case KsSectionIndex::Where::kUnknown:
            break;
    }
    return RecordFromFile(path, nullptr, name, type);
}

C_ptr<KsDataFont> KsDataFontCache::Find(const KsString& path, const KsString& name, EFontType type) {
    // Only types without tables remember names for good: a name that one of
    // them found nowhere may still have a table row under a CAD type.
    if (!HasTables(type) && namesWithoutMetricsSet_.count(KeyOf(name)) != 0) return {};
    if (C_ptr<KsDataFont> cached = CachedRecord(name, type)) return cached;
    // A CAD name found nowhere is asked again only once the file changed.
    if (HasTables(type) && cadNamesWithoutMetrics_.Holds(path, name, type)) return {};
    C_ptr<KsDataFont> font = ReadRecord(path, name, type);
    if (!font && HasTables(type)) font = RecordFromTables(name, type);
    if (!font) {
        if (HasTables(type)) {
            cadNamesWithoutMetrics_.Add(name, type);
        } else {
            namesWithoutMetrics_.Add(name);
            namesWithoutMetricsSet_.insert(KeyOf(name));
        }
        return {};
    }
    font->Normalise();
    recordsByName_[KeyOf(name)].push_back(records_.Count());
    records_.Add(font);
    return font;
}

void KsDataFontCache::Forget() {
    records_.RemoveAll();
    recordsByName_.clear();
    namesWithoutMetrics_.RemoveAll();
    namesWithoutMetricsSet_.clear();
    cadNamesWithoutMetrics_ = KsDataFontMisses();
}

}  // namespace ks::estimate
