// SPDX-License-Identifier: MIT
#include "freetype/face_names.h"

#include <algorithm>
#include <set>

#include FT_TRUETYPE_IDS_H

namespace ks::ft {
namespace {

// Copies the names of a FreeType face into a FaceNames value, which then answers by language or as
// a whole without the face. Read splits the name table into family records and other names,
// decoding each text to UTF-16 units. The queries use the family records first and fall back to
// FreeType's own family name, widened byte by byte.
constexpr uint32_t kUsEnglish = TT_MS_LANGID_ENGLISH_UNITED_STATES;

// Other platforms may store one byte per character, which DecodeSfntString would wrongly join into
// pairs.
bool IsWindowsUnicode(const FT_SfntName& record) {
    return record.platform_id == TT_PLATFORM_MICROSOFT && record.encoding_id == TT_MS_ID_UNICODE_CS;
}

bool IsOtherName(FT_UShort nameId) {
    return nameId == TT_NAME_ID_TYPOGRAPHIC_FAMILY || nameId == TT_NAME_ID_FULL_NAME ||
           nameId == TT_NAME_ID_PS_NAME;
}

}  // namespace

FaceNames FaceNames::Read(FT_Face face) {
    FaceNames names;
    if (!face) return names;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    std::vector<OtherFaceName> others;
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record;
        // A nonzero result is an error and leaves nothing usable in the record, so it is tested
        // before the record's fields.
        if (FT_Get_Sfnt_Name(face, i, &record) || !IsWindowsUnicode(record)) continue;
        if (record.name_id == TT_NAME_ID_FONT_FAMILY)
            names.records.push_back({record.language_id, DecodeSfntString(record)});
        else if (IsOtherName(record.name_id))
            others.push_back({record.name_id, DecodeSfntString(record)});
    }
    // Most fonts repeat these in every language: each text is kept once.
    std::set<std::u16string> seen;
    // Seeded only after the whole table is read, because a family record may come later than a
    // full name with the same text.
    for (const FamilyNameRecord& record : names.records) seen.insert(record.text);
    for (OtherFaceName& other : others) {
        // The first in table order wins, whatever its name id: with family "Foo", a full name
        // "Foo" is dropped and "Foo Bold" in two languages is kept once.
        if (other.text.empty() || other.text[0] == 0 || !seen.insert(other.text).second) continue;
        names.others.push_back(std::move(other));
    }
    // FreeType leaves this null for a face without a family name, and a std::string must not be
    // assigned null.
    if (face->family_name) names.freetypeFamily = face->family_name;
    return names;
}

// The pointer leads into `records` and is valid only while that vector is unchanged.
const std::u16string* FaceNames::LocalizedRecord(uint32_t languageId) const {
    const uint32_t wanted = (languageId == 0 || languageId == 0xFFFFFFFFu) ? kUsEnglish : languageId;
    const FamilyNameRecord* chosen = nullptr;
    const FamilyNameRecord* english = nullptr;
    for (const FamilyNameRecord& record : records) {
        if (record.language == wanted) {
            chosen = &record;
            break;
        }
        // No break here, so the last one stays. With 1033 "B" then 1033 "C", a request for an
        // absent language gives "C", while a request for 1033 gives "B".
        if (record.language == kUsEnglish) english = &record;
    }
    // Only for a language without any record: an empty record in the wanted language stays chosen
    // and ends in null, not in English.
    if (!chosen) chosen = english;
    // Read through a terminated buffer, a record whose first unit is zero
    // is as empty as one without units.
    if (chosen && !chosen->text.empty() && chosen->text[0] != 0) return &chosen->text;
    return nullptr;
}

std::u16string FaceNames::Localized(uint32_t languageId) const {
    const std::u16string* record = LocalizedRecord(languageId);
    return record ? *record : WidenName(freetypeFamily.c_str());
}

size_t FaceNames::AllRecordTexts(const std::u16string** texts) const {
    size_t count = 0;
    for (const FamilyNameRecord& record : records) {
        if (!record.text.empty()) texts[count++] = &record.text;
    }
    // Sorts the pointers by the texts they lead to, since unique drops only neighbours: "B", "A",
    // "B" becomes A, B, B and the count is 2.
    std::sort(texts, texts + count, [](const std::u16string* a, const std::u16string* b) { return *a < *b; });
    return size_t(std::unique(texts, texts + count,
                              [](const std::u16string* a, const std::u16string* b) { return *a == *b; }) -
                  texts);
}

std::vector<std::u16string> FaceNames::All() const {
    std::vector<const std::u16string*> texts(records.size());
    const size_t count = AllRecordTexts(texts.data());
    if (count != 0) {
        std::vector<std::u16string> names;
        names.reserve(count);
        for (size_t i = 0; i < count; ++i) names.push_back(*texts[i]);
        return names;
    }
    if (freetypeFamily.empty()) return {};
    return {WidenName(freetypeFamily.c_str())};
}

bool FaceNames::IsNameless() const {
    if (!freetypeFamily.empty()) return false;
    for (const FamilyNameRecord& record : records) {
        if (!record.text.empty() && record.text[0] != 0) return false;
    }
    return true;
}

std::u16string DecodeSfntString(const FT_SfntName& record) {
    std::u16string text;
    if (!record.string || record.string_len < 2) return text;
    // Whole units only: 5 bytes give 2 units.
    const FT_UInt units = record.string_len / 2;
    text.reserve(units);
    for (FT_UInt k = 0; k < units; ++k) {
        // High byte first: 0x00 0x41 becomes 0x0041. Surrogate pairs pass through as two units.
        text.push_back(static_cast<char16_t>(record.string[2 * k] << 8 | record.string[2 * k + 1]));
    }
    return text;
}

// Bytes of 0x80 and above are taken as Latin-1, one unit per byte.
std::u16string WidenName(const char* name) {
    std::u16string text;
    if (!name) return text;
    // Read as unsigned, because a signed char 0xE9 would widen to 0xFFE9 instead of 0x00E9.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p; ++p) text.push_back(*p);
    return text;
}

}  // namespace ks::ft
