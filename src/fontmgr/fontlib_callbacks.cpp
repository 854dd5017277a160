// SPDX-License-Identifier: MIT
// The exported installation of the host's graphics and contour tables.
#include "glyph/callback_tables.h"
#include "ksfontmgr/callbacks.h"

using ks::glyph::g_gl;
using ks::glyph::GLCallbacks;

// One slot list, KS_GL_REQUIRED_SLOTS, is expanded three times with different macros: to declare
// the GL parameters, to return on a null one, and to fill a local table that replaces g_gl in a
// single assignment. The contour callbacks go straight to InstallContourTable as one table, with
// no null check here.
#define KS_GL_PARAMETER(type, parameter, ...) type parameter,
#define KS_GL_REQUIRE(type, parameter, ...) \
    if (!parameter) return;
#define KS_GL_STORE(type, parameter, member) table.member = parameter;
#define KS_GL_SKIP(type, parameter)

void FontLibInitializeGL(KS_GL_REQUIRED_SLOTS(KS_GL_PARAMETER, KS_GL_PARAMETER)
                             KsGLIsEnabledProc glIsEnabledProc) {
    // Slots 1 to 41 must all be set, else nothing changes.
    KS_GL_REQUIRED_SLOTS(KS_GL_REQUIRE, KS_GL_REQUIRE)
    GLCallbacks table{};
    // Slots given to KS_GL_SKIP were checked above but are not kept; glIsEnabledProc is stored
    // unchecked and may be null.
    KS_GL_REQUIRED_SLOTS(KS_GL_STORE, KS_GL_SKIP)
    table.IsEnabled = glIsEnabledProc;
    g_gl = table;
}

void FontLibInitializeContour(KsContourEventProc contourBegin, KsContourEventProc contourEnd,
                              KsContourEventProc polygonBegin, KsContourEventProc polygonEnd,
                              KsContourVertexProc contourVertex) {
    ks::glyph::InstallContourTable({contourBegin, contourEnd, polygonBegin, polygonEnd, contourVertex});
}
