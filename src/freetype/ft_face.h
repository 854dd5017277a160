// SPDX-License-Identifier: MIT
// FTFace: one face of one font file, opened with FreeType, and its names.
#ifndef KSFONTMGR_FREETYPE_FT_FACE_H
#define KSFONTMGR_FREETYPE_FT_FACE_H

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "freetype/freetype_library.h"
#include "freetype/ft_point.h"
#include "freetype/ft_size.h"

namespace ks::ft {

// Closes a face with FreeType: the one way an opened face is released.
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceCloser>;

class FTFace {
public:
    // Opens face `faceIndex` of `path` (UTF-8, may be null) in the
    // process-wide library, which then lives at least as long as the face.
    FTFace(const char* path, int faceIndex);
    // The same in `library` (registration opens faces in a library of its
    // own), which must outlive the face.
    FTFace(FT_Library library, const char* path, int faceIndex);
    // The same from a file's bytes in memory, which must outlive the face.
    FTFace(FT_Library library, const unsigned char* bytes, size_t size, int faceIndex);
    ~FTFace();
    FTFace(const FTFace&) = delete;
    FTFace& operator=(const FTFace&) = delete;

    bool IsOpen() const { return ftFace != nullptr; }
    FT_Face Face() const { return ftFace.get(); }
    FT_Error Error() const { return err; }
    int FaceCount() const;
    int GlyphCount() const { return numGlyphs; }
    bool HasKerning() const { return hasKerningTable; }

    FTSize& SetSize(unsigned pointSize, unsigned resolution);
    const FTSize& Size() const { return charSize; }
    FTPoint Kerning(unsigned index1, unsigned index2);
    FT_GlyphSlot LoadGlyph(unsigned index, int loadFlags);

    // Require an open face.
    void GetStyle(bool* bold, bool* italic) const;
    // The OS/2 weight class (400 regular, 700 bold); for a Type 1 face the
    // class its weight word stands for ("Light" 300, "Demi" 600). 0 when the
    // face says neither.
    uint16_t WeightClass() const;
    const char* FamilyName() const;
    const char* DriverName() const;
    uint16_t UnitsPerEm() const;
    int16_t FaceAscender() const;
    int16_t FaceDescender() const;
    int16_t UnderlinePosition() const;
    int16_t UnderlineThickness() const;

    bool HasSymbols() const;
    // Whether the face has outlines to scale: FreeType calls it scalable
    // and, when it also carries bitmap strikes, one of its first
    // kOutlineSample glyphs has a contour (a bitmap-only font may hold
    // a glyf table of empty glyphs). Requires an open face.
    bool HasOutlines() const;
    // Family name in `languageId` (0 and 0xFFFFFFFF mean 1033), falling back
    // to 1033 and then to FreeType's family name. `buffer` holds kNameBufferSize units.
    void LocalizedFamilyName(char16_t* buffer, uint32_t languageId) const;
    // Every family name of the name table, sorted, without duplicates.
    std::vector<std::u16string> FamilyNames() const;
    // First record with this name id and encoding 1, any platform.
    bool SfntName(uint32_t nameId, char16_t* buffer) const;

    static constexpr int kNameBufferSize = 256;
    static constexpr int kOutlineSample = 64;

private:
    FTFace(LibraryRef shared, FT_Library library, const char* path, int faceIndex);
    // Takes the face FreeType opened, or keeps its error.
    void Adopt(FT_Error error, FT_Face face);

    // Ties the face to the shared library (null for a library of the
    // caller's); declared before the face, so it is released after it.
    LibraryRef sharedLibrary_;
    FT_Library library_ = nullptr;
    FacePtr ftFace;
    FTSize charSize;
    int numGlyphs = 0;
    bool hasKerningTable = false;
    FT_Error err = 0;
};

}  // namespace ks::ft

#endif
