// SPDX-License-Identifier: MIT
// The real GLU tessellator for RecordingHost. Tests that include this link
// GLU (tests/glyph/CMakeLists.txt); gluNewTess needs no GL context.
#ifndef KS_TEST_SUPPORT_REAL_GLU_H
#define KS_TEST_SUPPORT_REAL_GLU_H

#include <GL/glu.h>

#include "support/recording_host.h"

namespace kstest {

inline const TessellatorFunctions* RealGlu() {
    static const TessellatorFunctions functions = {
        gluNewTess,        gluDeleteTess,     gluTessBeginContour, gluTessBeginPolygon, gluTessCallback,
        gluTessEndContour, gluTessEndPolygon, gluTessNormal,       gluTessProperty,     gluTessVertex};
    return &functions;
}

}  // namespace kstest

#endif
