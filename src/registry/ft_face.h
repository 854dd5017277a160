// FTFace: one face of one font file, opened with FreeType, and its names.
#ifndef KSFONTMGR_REGISTRY_FT_FACE_H
#define KSFONTMGR_REGISTRY_FT_FACE_H

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H

#include <cstdint>
#include <string>
#include <vector>

// Point and vector type of the face wrapper and the glyph engine.
struct FTPoint {
    double x = 0, y = 0, z = 0;
    FTPoint() = default;
    FTPoint(double x, double y, double z = 0) : x(x), y(y), z(z) {}
    bool operator!=(const FTPoint& o) const { return x != o.x || y != o.y || z != o.z; }
    bool operator==(const FTPoint& o) const { return !(*this != o); }
};

// Character size of a face; FreeType sees the resolutions held before the
// call, so every size is set at 72 dpi (callers rely on it).
class FTSize {
public:
    FTSize() = default;
    virtual ~FTSize() = default;
    FTSize(const FTSize&) = default;
    FTSize& operator=(const FTSize&) = default;

    bool CharSize(FT_Face* face, unsigned pointSize, unsigned xRes, unsigned yRes);
    unsigned CharSize() const { return size; }
    unsigned XResolution() const { return xResolution; }
    unsigned YResolution() const { return yResolution; }
    FT_Error Error() const { return err; }

private:
    FT_Face* ftFace = nullptr;
    FT_Size ftSize = nullptr;
    unsigned size = 0;
    unsigned xResolution = 0;
    unsigned yResolution = 0;
    FT_Error err = 0;
};

class FTFace {
public:
    // Opens face `faceIndex` of `path` (UTF-8, may be null) in the
    // process-wide library.
    FTFace(const char* path, int faceIndex);
    // The same in `library` (registration opens faces in a library of its own).
    FTFace(FT_Library library, const char* path, int faceIndex);
    virtual ~FTFace();
    FTFace(const FTFace&) = delete;
    FTFace& operator=(const FTFace&) = delete;

    bool IsOpen() const { return ftFace != nullptr; }
    FT_Face Face() const { return ftFace ? *ftFace : nullptr; }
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
    const char* FamilyName() const;
    const char* DriverName() const;
    uint16_t UnitsPerEm() const;
    int16_t FaceAscender() const;
    int16_t FaceDescender() const;
    int16_t UnderlinePosition() const;
    int16_t UnderlineThickness() const;

    bool HasSymbols() const;
    // Family name in `languageId` (0 and 0xFFFFFFFF mean 1033), falling back
    // to 1033 and then to FreeType's family name. `buffer` holds kNameBufferSize units.
    void LocalizedFamilyName(char16_t* buffer, uint32_t languageId) const;
    // Every family name of the name table, sorted, without duplicates.
    std::vector<std::u16string> FamilyNames() const;
    // First record with this name id and encoding 1, any platform.
    bool SfntName(uint32_t nameId, char16_t* buffer) const;

    static constexpr int kNameBufferSize = 256;

private:
    FT_Library library_ = nullptr;
    FT_Face* ftFace = nullptr;
    FTSize charSize;
    int numGlyphs = 0;
    bool hasKerningTable = false;
    FT_Error err = 0;
};

#endif
