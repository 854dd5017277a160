// The host's graphics and contour tables, process-wide, outliving the manager.
#ifndef KSFONTMGR_GLYPH_CALLBACK_TABLES_H
#define KSFONTMGR_GLYPH_CALLBACK_TABLES_H

#include "ksfontmgr/callbacks.h"

namespace ks::glyph {

struct GLCallbacks {
    KsGLEnumProc Begin;
    KsGLBitmapProc Bitmap;
    KsGLEnumProc Disable;
    KsGLEnumProc Enable;
    KsGLVoidProc End;
    KsGLGenListsProc GenLists;  // never called; marks the table installed
    KsGLPixelStoreiProc PixelStorei;
    KsGLVoidProc PopAttrib;
    KsGLVoidProc PopClientAttrib;
    KsGLVoidProc PopMatrix;
    KsGLBitfieldProc PushAttrib;
    KsGLBitfieldProc PushClientAttrib;
    KsGLVoidProc PushMatrix;
    KsGLFloat3Proc Translatef;
    KsGLFloat2Proc Vertex2f;
    KsGLFloatProc LineWidth;
    KsGLUTessProc DeleteTess;
    KsGLUNewTessProc NewTess;
    KsGLUTessProc TessBeginContour;
    KsGLUTessBeginPolygonProc TessBeginPolygon;
    KsGLUTessCallbackProc TessCallback;
    KsGLUTessProc TessEndContour;
    KsGLUTessProc TessEndPolygon;
    KsGLUTessNormalProc TessNormal;
    KsGLUTessPropertyProc TessProperty;
    KsGLUTessVertexProc TessVertex;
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
