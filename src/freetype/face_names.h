// SPDX-License-Identifier: MIT
// FaceNames: the family names of one face as registration reads them, kept
// so that the name in any language can be answered without the face, from
// the face itself or from the font index.
#ifndef KSFONTMGR_FREETYPE_FACE_NAMES_H
#define KSFONTMGR_FREETYPE_FACE_NAMES_H

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ks::ft {

// One family-name record (Windows platform, Unicode BMP, name id 1).
struct FamilyNameRecord {
    uint16_t language = 0;
    std::u16string text;  // decoded; may be empty

    bool operator==(const FamilyNameRecord&) const = default;
};

// A name of the face besides its family names: its typographic family
// (name id 16), full name (4) or PostScript name (6).
struct OtherFaceName {
    uint16_t nameId = 0;
    std::u16string text;

    bool operator==(const OtherFaceName&) const = default;
};

struct FaceNames {
    // Every family-name record of the name table, in table order.
    std::vector<FamilyNameRecord> records;
    // The other names of every language (Windows platform, Unicode BMP), in
    // table order, each text once and none that is one of the family names.
    std::vector<OtherFaceName> others;
    // FreeType's own family name ("" when it has none), one unit per byte
    // when widened.
    std::string freetypeFamily;

    static FaceNames Read(FT_Face face);

    // The family name in `languageId` (0 and 0xFFFFFFFF mean 1033): the
    // first record of that language, else the last 1033 record, else (also
    // when the record is empty or starts with a zero unit) FreeType's
    // family name.
    std::u16string Localized(uint32_t languageId) const;
    // The record Localized answers with, or null when it answers with
    // FreeType's family name: the text without a copy.
    const std::u16string* LocalizedRecord(uint32_t languageId) const;
    // Every non-empty record text, sorted by code unit, without duplicates;
    // FreeType's family name alone when there is none.
    std::vector<std::u16string> All() const;
    // The record texts of All, in its order, as pointers into `records`,
    // into `texts` (room for records.size()); their count. 0 when All gives
    // FreeType's family name or nothing.
    size_t AllRecordTexts(const std::u16string** texts) const;
    // True when every language's family name is empty: no record with a
    // usable text and no FreeType family name.
    bool IsNameless() const;

    bool operator==(const FaceNames&) const = default;
};

// A name record's big-endian UTF-16 bytes as code units; a trailing odd
// byte is dropped, nothing is validated.
std::u16string DecodeSfntString(const FT_SfntName& record);
// One unit per byte, up to the terminating zero; null gives "".
std::u16string WidenName(const char* name);

}  // namespace ks::ft

#endif
