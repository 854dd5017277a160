// SPDX-License-Identifier: MIT
#include "freetype/face_stream.h"

namespace ks::ft {

// FreeType's own file code takes the UTF-8 path as it is.
FT_Error OpenFace(FT_Library library, const char* path, int faceIndex, FT_Face* face) {
    return FT_New_Face(library, path, faceIndex, face);
}

}  // namespace ks::ft
