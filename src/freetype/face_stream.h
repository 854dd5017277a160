// SPDX-License-Identifier: MIT
// Opening a face through a stream of our own over ks::platform::MappedFile
// instead of FreeType's file code, which on Windows opens narrow paths in
// the ANSI code page and so loses every path outside it.
#ifndef KSFONTMGR_FREETYPE_FACE_STREAM_H
#define KSFONTMGR_FREETYPE_FACE_STREAM_H

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks::ft {

// FT_Open_Face on face `faceIndex` of the file at `path` (UTF-8), with the
// errors FT_New_Face gives: FT_Err_Cannot_Open_Resource for a file that
// cannot be opened, FT_Err_Unknown_File_Format for one no driver reads
// (also an empty one). Mac resource forks beside the file are not looked
// for. The face unmaps the file when FT_Done_Face closes it.
FT_Error OpenFaceThroughStream(FT_Library library, const char* path, int faceIndex, FT_Face* face);

// The error FT_New_Face gives for a file whose face, opened from its bytes
// (the stream above, or memory), gave `error`.
FT_Error AsFileOpenError(FT_Error error);

// How the library opens every face: FT_New_Face, or on Windows the stream
// above (face_open.cpp, win32/face_open.cpp).
FT_Error OpenFace(FT_Library library, const char* path, int faceIndex, FT_Face* face);

}  // namespace ks::ft

#endif
