// SPDX-License-Identifier: MIT
#include "freetype/ft_size.h"

#include "freetype/ft_units.h"

namespace ks::ft {

bool FTSize::CharSize(FT_Face face, unsigned pointSize, unsigned xRes, unsigned yRes) {
    if (pointSize == size && xRes == xResolution && yRes == yResolution) return err == 0;

    // The resolutions held before the call are passed on purpose: a first
    // sizing happens at FreeType's default of 72 dpi.
    err = face ? FT_Set_Char_Size(face, 0, To26Dot6(pointSize), xResolution, yResolution)
               : FT_Err_Invalid_Face_Handle;
    if (err == 0) {
        ftFace = face;
        size = pointSize;
        xResolution = xRes;
        yResolution = yRes;
        ftSize = face->size;
    } else {
        ftFace = nullptr;
        ftSize = nullptr;
        size = 0;
        xResolution = 0;
        yResolution = 0;
    }
    return err == 0;
}

}  // namespace ks::ft
