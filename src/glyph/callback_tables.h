// SPDX-License-Identifier: MIT
// The host's graphics and contour tables, process-wide, outliving the manager.
#ifndef KSFONTMGR_GLYPH_CALLBACK_TABLES_H
#define KSFONTMGR_GLYPH_CALLBACK_TABLES_H

#include "glyph/gl_slots.h"
#include "ksfontmgr/callbacks.h"

namespace ks::glyph {

// The slots the library calls, in slot order, and the optional glIsEnabled.
struct GLCallbacks {
#define KS_GL_FIELD(type, parameter, member) type member;
#define KS_GL_NO_FIELD(type, parameter)
    KS_GL_REQUIRED_SLOTS(KS_GL_FIELD, KS_GL_NO_FIELD)
#undef KS_GL_FIELD
#undef KS_GL_NO_FIELD
    KsGLIsEnabledProc IsEnabled;  // optional
};

struct ContourCallbacks {
    KsContourEventProc ContourBegin;
    KsContourEventProc ContourEnd;
    KsContourEventProc PolygonBegin;
    KsContourEventProc PolygonEnd;
    KsContourVertexProc ContourVertex;
};

extern GLCallbacks g_gl;
extern ContourCallbacks g_contour;

inline bool GLTableInstalled() { return g_gl.GenLists != nullptr; }
inline bool ContourTableInstalled() { return g_contour.ContourBegin != nullptr; }

// The installation behind FontLibInitializeContour (all five or nothing).
// Restoring a saved table, an empty one included, assigns g_contour directly.
void InstallContourTable(const ContourCallbacks& table);

}  // namespace ks::glyph

#endif
