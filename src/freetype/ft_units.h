// SPDX-License-Identifier: MIT
// FreeType's 26.6 fixed point: 64 units to the pixel.
#ifndef KSFONTMGR_FREETYPE_FT_UNITS_H
#define KSFONTMGR_FREETYPE_FT_UNITS_H

#include <ft2build.h>
#include FT_FREETYPE_H

namespace ks::ft {

inline constexpr int kUnitsPerPixel = 64;

// A 26.6 value in pixels, computed in T (float or double); dividing by a
// power of two is exact in either.
template <class T>
constexpr T From26Dot6(T units) {
    return units / T(kUnitsPerPixel);
}

// Whole pixels (or points) as 26.6.
constexpr FT_F26Dot6 To26Dot6(unsigned whole) { return FT_F26Dot6(whole) * kUnitsPerPixel; }

}  // namespace ks::ft

#endif
