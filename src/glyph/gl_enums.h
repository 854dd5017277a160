// SPDX-License-Identifier: MIT
// The OpenGL 1.x and GLU 1.3 enumerants the library hands to the host's
// functions, under their GL names without the GL_ or GLU_ prefix (the
// host's own headers define the prefixed names as macros). The library
// includes no graphics header; the recording test host uses these too.
#ifndef KSFONTMGR_GLYPH_GL_ENUMS_H
#define KSFONTMGR_GLYPH_GL_ENUMS_H

#include "ksfontmgr/callbacks.h"

namespace ks::glyph::gl {

// Primitives.
inline constexpr KsGLenum LINES = 0x0001;
inline constexpr KsGLenum LINE_STRIP = 0x0003;
inline constexpr KsGLenum TRIANGLES = 0x0004;
inline constexpr KsGLenum TRIANGLE_STRIP = 0x0005;
inline constexpr KsGLenum TRIANGLE_FAN = 0x0006;
inline constexpr KsGLenum QUADS = 0x0007;

// Capabilities.
inline constexpr KsGLenum LINE_SMOOTH = 0x0B20;
inline constexpr KsGLenum BLEND = 0x0BE2;
inline constexpr KsGLenum MULTISAMPLE = 0x809D;

// Pixel store.
inline constexpr KsGLenum UNPACK_LSB_FIRST = 0x0CF1;
inline constexpr KsGLenum UNPACK_ROW_LENGTH = 0x0CF2;
inline constexpr KsGLenum UNPACK_ALIGNMENT = 0x0CF5;

// Attribute bits.
inline constexpr KsGLbitfield CLIENT_PIXEL_STORE_BIT = 0x0001;
inline constexpr KsGLbitfield LINE_BIT = 0x0004;
inline constexpr KsGLbitfield ENABLE_BIT = 0x2000;

}  // namespace ks::glyph::gl

namespace ks::glyph::glu {

// Tessellator callbacks with polygon data.
inline constexpr KsGLenum TESS_BEGIN_DATA = 100106;
inline constexpr KsGLenum TESS_VERTEX_DATA = 100107;
inline constexpr KsGLenum TESS_END_DATA = 100108;
inline constexpr KsGLenum TESS_ERROR_DATA = 100109;
inline constexpr KsGLenum TESS_COMBINE_DATA = 100111;

// Tessellator properties and winding rules.
inline constexpr KsGLenum TESS_WINDING_RULE = 100140;
inline constexpr KsGLenum TESS_TOLERANCE = 100142;
inline constexpr KsGLenum TESS_WINDING_ODD = 100130;
inline constexpr KsGLenum TESS_WINDING_NONZERO = 100131;

// Errors.
inline constexpr KsGLenum OUT_OF_MEMORY = 100902;

}  // namespace ks::glyph::glu

#endif
