// SPDX-License-Identifier: MIT
#include "estimate/data_font_file.h"

#include <string>

#include "estimate/number_text.h"
#include "estimate/text_line_reader.h"
#include "naming/cad_font_tables.h"

namespace ks::estimate {

using naming::FindCatiaFontRow;
using naming::KsCatiaFontRow;

namespace {

// Builds the record of one named font from a text of "FontName=" sections. Read passes lines to
// Feed, which skips everything until the requested name opens a record, then sends "key=value"
// lines to ApplyKey and width entries to the character data reader. Reading stops at the first
// section of another name after that, so later sections of the requested font are not reached.
constexpr std::u16string_view kSectionPrefix = u"FontName=";
constexpr std::u16string_view kCharDataPrefix = u"Char=";

// substr clamps to the text, so a text shorter than the prefix compares unequal.
bool StartsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Keys with a decimal value, and the field each sets; any other key is
// ignored.
struct DecimalKey {
    std::u16string_view key;
    float KsDataFont::*field;
};
// AscentMore and LineSpace set the same field, so whichever comes later in the section wins.
constexpr DecimalKey kDecimalKeys[] = {
    {u"Ascent", &KsDataFont::Ascent},
    {u"AscentMore", &KsDataFont::AscentMore},
    {u"LineSpace", &KsDataFont::AscentMore},
    {u"Descent", &KsDataFont::Descent},
    {u"ReferenceHeight", &KsDataFont::ReferenceHeight},
    {u"LineSpacing", &KsDataFont::LineSpacing},
    {u"CharSpacing", &KsDataFont::CharSpacing},
};

}  // namespace

C_ptr<KsDataFont> KsDataFontFileReader::Read(FILE* stream, const KsString& name, EFontType type) {
    KsDataFontFileReader reader(name, type);
    KsTextLineReader lines(stream);
    std::u16string line;
    while (lines.Next(line) && reader.Feed(line)) {
    }
    return reader.Result();
}

bool KsDataFontFileReader::Feed(std::u16string_view line) {
    if (StartsWith(line, u"#")) return true;
    // "FontName=" without a name opens nothing and is never character data.
    if (StartsWith(line, kSectionPrefix)) {
        std::u16string_view sectionName;
        return !OpensSection(line, sectionName) || OpenSection(sectionName);
    }
    if (!record_) return true;
    // Every "Char=" line starts character data: a second one in a section
    // adds its entries rather than reading its prefix as part of a number.
    if (StartsWith(line, kCharDataPrefix)) {
        inCharData_ = true;
        charData_.Feed(line.substr(kCharDataPrefix.size()), *record_);
        return true;
    }
    // An equals sign makes the line a key even after character data has begun, and inCharData_
    // stays set, so plain lines after that key still continue the entries.
    const size_t equals = line.find(u'=');
    if (equals != std::u16string_view::npos)
        ApplyKey(line.substr(0, equals), line.substr(equals + 1));
    else if (inCharData_)
        charData_.Feed(line, *record_);
    return true;
}

bool KsDataFontFileReader::OpensSection(std::u16string_view line, std::u16string_view& sectionName) {
    if (!StartsWith(line, kSectionPrefix) || line.size() == kSectionPrefix.size()) return false;
    sectionName = line.substr(kSectionPrefix.size());
    return true;
}

bool KsDataFontFileReader::OpenSection(std::u16string_view sectionName) {
    if (sectionName == std::u16string_view(name_.Data() ? name_.Data() : u"")) {
        StartRecord();
        return true;
    }
    // Before a record exists, another font's section is merely passed over; once there is one, it
    // ends the reading.
    return !record_;
}

// A repeated section of the requested name starts the record afresh.
void KsDataFontFileReader::StartRecord() {
    record_ = new KsDataFont(name_, type_);
    inCharData_ = false;
    // A fresh reader drops an entry left half read by the earlier section.
    charData_ = KsCharDataReader();
    // Other types keep FixedWidth at 0, so their widths come from the character ranges.
    if (type_ != KS_FONT_TYPE_CATIA) return;
    if (const naming::KsCatiaFontRow* row = naming::FindCatiaFontRow(name_)) {
        record_->FixedWidth = row->fixedWidth;
        record_->FullWidthAsAscent = row->fullWidthAsAscent;
    }
}

void KsDataFontFileReader::ApplyKey(std::u16string_view key, std::u16string_view value) {
    KsDataFont& font = *record_;
    if (key == u"Type") {
        const int32_t type = ParseInteger(value);
        // A number outside the range leaves Type as requested.
        if (type >= KS_FONT_TYPE_NONE && type <= KS_FONT_TYPE_UG_SYMBOLS) font.Type = EFontType(type);
    } else if (key == u"CharSet") {
        font.CharSet = EPRCCharSet(ParseInteger(value));
    } else {
        for (const DecimalKey& decimal : kDecimalKeys)
            if (key == decimal.key) font.*decimal.field = ParseDecimal(value);
    }
}

}  // namespace ks::estimate
