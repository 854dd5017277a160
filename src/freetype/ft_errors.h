// SPDX-License-Identifier: MIT
// FreeType's own names of its error codes, for the trace.
#ifndef KSFONTMGR_FREETYPE_FT_ERRORS_H
#define KSFONTMGR_FREETYPE_FT_ERRORS_H

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks::ft {

// "FT_Err_Cannot_Open_Resource" and so on; "FT_Err_?" for a code FreeType
// does not define.
const char* FreeTypeErrorName(FT_Error error);

}  // namespace ks::ft

#endif
