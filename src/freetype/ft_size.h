// SPDX-License-Identifier: MIT
// FTSize: the character size of a face, set through FreeType.
#ifndef KSFONTMGR_FREETYPE_FT_SIZE_H
#define KSFONTMGR_FREETYPE_FT_SIZE_H

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks::ft {

// Character size of a face; FreeType sees the resolutions held before the
// call, so every size is set at 72 dpi (callers rely on it).
class FTSize {
public:
    FTSize() = default;
    ~FTSize() = default;
    FTSize(const FTSize&) = default;
    FTSize& operator=(const FTSize&) = default;

    bool CharSize(FT_Face face, unsigned pointSize, unsigned xRes, unsigned yRes);
    unsigned CharSize() const { return size; }
    unsigned XResolution() const { return xResolution; }
    unsigned YResolution() const { return yResolution; }
    FT_Error Error() const { return err; }

private:
    FT_Face ftFace = nullptr;
    FT_Size ftSize = nullptr;
    unsigned size = 0;
    unsigned xResolution = 0;
    unsigned yResolution = 0;
    FT_Error err = 0;
};

}  // namespace ks::ft

#endif
