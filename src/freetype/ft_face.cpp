// SPDX-License-Identifier: MIT
#include "freetype/ft_face.h"

#include <algorithm>

#include FT_MODULE_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H
#include FT_TYPE1_TABLES_H

#include <cstring>

#include "freetype/face_names.h"
#include "freetype/face_stream.h"
#include "freetype/freetype_library.h"
#include "freetype/ft_units.h"

namespace ks::ft {

namespace {

// Module names of the drivers FreeType may have used; compared by module
// handle because the driver record itself is private to FreeType.
constexpr const char* kDriverNames[] = {
    "truetype", "cff", "type1", "winfonts", "pcf", "bdf", "pfr", "type42", "t1cid",
};

// Copies `name` into a caller buffer of FTFace::kNameBufferSize units,
// cutting what does not fit.
void CopyToBuffer(const std::u16string& name, char16_t* buffer) {
    const size_t n = std::min<size_t>(name.size(), FTFace::kNameBufferSize - 1);
    name.copy(buffer, n);
    buffer[n] = 0;
}

}  // namespace

// The shared library is held, so that the face can be closed whenever its
// owner goes, also after the manager.
FTFace::FTFace(const char* path, int faceIndex) : FTFace(Current(), nullptr, path, faceIndex) {}

FTFace::FTFace(FT_Library library, const char* path, int faceIndex)
    : FTFace(nullptr, library, path, faceIndex) {}

FTFace::FTFace(LibraryRef shared, FT_Library library, const char* path, int faceIndex)
    : sharedLibrary_(std::move(shared)), library_(sharedLibrary_ ? sharedLibrary_->Handle() : library) {
    FT_Face face = nullptr;
    const FT_Error error = OpenFace(library_, path, faceIndex, &face);
    Adopt(error, face);
}

FTFace::FTFace(FT_Library library, const unsigned char* bytes, size_t size, int faceIndex)
    : library_(library) {
    FT_Face face = nullptr;
    const FT_Error error = FT_New_Memory_Face(library, bytes, FT_Long(size), faceIndex, &face);
    Adopt(AsFileOpenError(error), face);
}

void FTFace::Adopt(FT_Error error, FT_Face face) {
    err = error;
    if (err) {
        sharedLibrary_.reset();
        return;
    }
    ftFace.reset(face);
    numGlyphs = static_cast<int>(face->num_glyphs);
    hasKerningTable = FT_HAS_KERNING(face);
}

// ftFace closes the face before sharedLibrary_ lets the library go;
// charSize only refers to the face.
FTFace::~FTFace() = default;

int FTFace::FaceCount() const { return ftFace ? static_cast<int>(ftFace->num_faces) : 0; }

FTSize& FTFace::SetSize(unsigned pointSize, unsigned resolution) {
    charSize.CharSize(ftFace.get(), pointSize, resolution, resolution);
    err = charSize.Error();
    return charSize;
}

FTPoint FTFace::Kerning(unsigned index1, unsigned index2) {
    FTPoint result;
    if (!hasKerningTable || index1 == 0 || index2 == 0) return result;
    FT_Vector vector = {0, 0};
    err = FT_Get_Kerning(ftFace.get(), index1, index2, FT_KERNING_UNFITTED, &vector);
    if (err) return result;
    result.x = From26Dot6(static_cast<float>(vector.x));
    result.y = From26Dot6(static_cast<float>(vector.y));
    return result;
}

FT_GlyphSlot FTFace::LoadGlyph(unsigned index, int loadFlags) {
    err = FT_Load_Glyph(ftFace.get(), index, loadFlags);
    return err ? nullptr : ftFace->glyph;
}

void FTFace::GetStyle(bool* bold, bool* italic) const {
    const FT_Long flags = ftFace->style_flags;
    if (bold) *bold = (flags & FT_STYLE_FLAG_BOLD) != 0;
    if (italic) *italic = (flags & FT_STYLE_FLAG_ITALIC) != 0;
}

uint16_t FTFace::WeightClass() const {
    if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace.get(), FT_SFNT_OS2)))
        return os2->usWeightClass;
    PS_FontInfoRec info;
    if (FT_Get_PS_Font_Info(ftFace.get(), &info) != 0 || !info.weight) return 0;
    // The weight words of Adobe's Type 1 fonts and URW's, as the OS/2 classes name them.
    struct Word {
        const char* word;
        uint16_t weightClass;
    };
    static constexpr Word kWords[] = {
        {"Thin", 100},     {"ExtraLight", 200}, {"UltraLight", 200}, {"Light", 300},     {"Book", 400},
        {"Regular", 400},  {"Normal", 400},     {"Roman", 400},      {"Medium", 500},    {"Demi", 600},
        {"DemiBold", 600}, {"SemiBold", 600},   {"Bold", 700},       {"ExtraBold", 800}, {"UltraBold", 800},
        {"Heavy", 800},    {"Black", 900},
    };
    for (const Word& word : kWords) {
        if (std::strcmp(info.weight, word.word) == 0) return word.weightClass;
    }
    return 0;
}

const char* FTFace::FamilyName() const { return ftFace->family_name; }

const char* FTFace::DriverName() const {
    const FT_Module driver = reinterpret_cast<FT_Module>(ftFace->driver);
    for (const char* name : kDriverNames) {
        if (FT_Get_Module(library_, name) == driver) return name;
    }
    return "";
}

uint16_t FTFace::UnitsPerEm() const { return ftFace->units_per_EM; }
int16_t FTFace::FaceAscender() const { return ftFace->ascender; }
int16_t FTFace::FaceDescender() const { return ftFace->descender; }
int16_t FTFace::UnderlinePosition() const { return ftFace->underline_position; }
int16_t FTFace::UnderlineThickness() const { return ftFace->underline_thickness; }

// No driver in use carries a symbol flag on its faces.
bool FTFace::HasSymbols() const { return false; }

bool FTFace::HasOutlines() const {
    FT_Face face = ftFace.get();
    if (!FT_IS_SCALABLE(face)) return false;
    // Only a face with strikes may be a bitmap font in disguise; an outline
    // font costs nothing more to register.
    if (!FT_HAS_FIXED_SIZES(face)) return true;
    // Glyph order rather than a character map, which a symbol font may lack.
    const FT_Long sample = std::min<FT_Long>(face->num_glyphs, kOutlineSample);
    for (FT_Long glyph = 0; glyph < sample; ++glyph) {
        if (FT_Load_Glyph(face, FT_UInt(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
            face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_contours > 0)
            return true;
    }
    return false;
}

void FTFace::LocalizedFamilyName(char16_t* buffer, uint32_t languageId) const {
    buffer[0] = 0;
    if (ftFace) CopyToBuffer(FaceNames::Read(ftFace.get()).Localized(languageId), buffer);
}

std::vector<std::u16string> FTFace::FamilyNames() const {
    return ftFace ? FaceNames::Read(ftFace.get()).All() : std::vector<std::u16string>{};
}

bool FTFace::SfntName(uint32_t nameId, char16_t* buffer) const {
    buffer[0] = 0;
    if (!ftFace) return false;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(ftFace.get());
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName record;
        if (FT_Get_Sfnt_Name(ftFace.get(), i, &record)) continue;
        if (record.name_id == nameId && record.encoding_id == TT_MS_ID_UNICODE_CS) {
            CopyToBuffer(DecodeSfntString(record), buffer);
            return true;
        }
    }
    return false;
}

}  // namespace ks::ft
