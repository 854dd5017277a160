// SPDX-License-Identifier: MIT
#include "freetype/face_stream.h"

namespace ks::ft {

// FreeType's Windows file code opens the path with CreateFileA, in the ANSI
// code page: a path outside it would not open.
FT_Error OpenFace(FT_Library library, const char* path, int faceIndex, FT_Face* face) {
    return OpenFaceThroughStream(library, path, faceIndex, face);
}

}  // namespace ks::ft
