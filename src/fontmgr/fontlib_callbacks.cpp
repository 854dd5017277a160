// The exported installation of the host's graphics and contour tables.
#include "glyph/callback_tables.h"
#include "ksfontmgr/callbacks.h"

using ks::glyph::ContourCallbacks;
using ks::glyph::g_gl;
using ks::glyph::GLCallbacks;

void FontLibInitializeGL(
    KsGLEnumProc glBeginProc, KsGLBitmapProc glBitmapProc, KsGLEnumEnumProc unused3, KsGLUintProc unused4,
    KsGLFloat3Proc unused5, KsGLUintSizeiProc unused6, KsGLEnumProc glDisableProc, KsGLEnumProc glEnableProc,
    KsGLVoidProc glEndProc, KsGLVoidProc unused10, KsGLGenListsProc unused11, KsGLEnumEnumProc unused12,
    KsGLUintEnumProc unused13, KsGLDouble3Proc unused14, KsGLDoubleVProc unused15,
    KsGLPixelStoreiProc glPixelStoreiProc, KsGLFloatProc unused17, KsGLVoidProc glPopAttribProc,
    KsGLVoidProc glPopClientAttribProc, KsGLVoidProc glPopMatrixProc, KsGLBitfieldProc glPushAttribProc,
    KsGLBitfieldProc glPushClientAttribProc, KsGLVoidProc glPushMatrixProc, KsGLFloat2Proc unused24,
    KsGLDouble3Proc unused25, KsGLFloat3Proc glTranslatefProc, KsGLFloat2Proc glVertex2fProc,
    KsGLFloat3Proc unused28, KsGLFloatProc glLineWidthProc, KsGLDoubleVProc unused30, KsGLFloatVProc unused31,
    KsGLUTessProc gluDeleteTessProc, KsGLUNewTessProc gluNewTessProc, KsGLUTessProc gluTessBeginContourProc,
    KsGLUTessBeginPolygonProc gluTessBeginPolygonProc, KsGLUTessCallbackProc gluTessCallbackProc,
    KsGLUTessProc gluTessEndContourProc, KsGLUTessProc gluTessEndPolygonProc,
    KsGLUTessNormalProc gluTessNormalProc, KsGLUTessPropertyProc gluTessPropertyProc,
    KsGLUTessVertexProc gluTessVertexProc, KsGLIsEnabledProc glIsEnabledProc) {
    const void* required[] = {
        (void*)glBeginProc,
        (void*)glBitmapProc,
        (void*)unused3,
        (void*)unused4,
        (void*)unused5,
        (void*)unused6,
        (void*)glDisableProc,
        (void*)glEnableProc,
        (void*)glEndProc,
        (void*)unused10,
        (void*)unused11,
        (void*)unused12,
        (void*)unused13,
        (void*)unused14,
        (void*)unused15,
        (void*)glPixelStoreiProc,
        (void*)unused17,
        (void*)glPopAttribProc,
        (void*)glPopClientAttribProc,
        (void*)glPopMatrixProc,
        (void*)glPushAttribProc,
        (void*)glPushClientAttribProc,
        (void*)glPushMatrixProc,
        (void*)unused24,
        (void*)unused25,
        (void*)glTranslatefProc,
        (void*)glVertex2fProc,
        (void*)unused28,
        (void*)glLineWidthProc,
        (void*)unused30,
        (void*)unused31,
        (void*)gluDeleteTessProc,
        (void*)gluNewTessProc,
        (void*)gluTessBeginContourProc,
        (void*)gluTessBeginPolygonProc,
        (void*)gluTessCallbackProc,
        (void*)gluTessEndContourProc,
        (void*)gluTessEndPolygonProc,
        (void*)gluTessNormalProc,
        (void*)gluTessPropertyProc,
        (void*)gluTessVertexProc,
    };
    static_assert(sizeof(required) / sizeof(required[0]) == 41, "slots 1 to 41 are required");
    for (const void* p : required)
        if (!p) return;

    g_gl = GLCallbacks{glBeginProc,
                       glBitmapProc,
                       glDisableProc,
                       glEnableProc,
                       glEndProc,
                       unused11,
                       glPixelStoreiProc,
                       glPopAttribProc,
                       glPopClientAttribProc,
                       glPopMatrixProc,
                       glPushAttribProc,
                       glPushClientAttribProc,
                       glPushMatrixProc,
                       glTranslatefProc,
                       glVertex2fProc,
                       glLineWidthProc,
                       gluDeleteTessProc,
                       gluNewTessProc,
                       gluTessBeginContourProc,
                       gluTessBeginPolygonProc,
                       gluTessCallbackProc,
                       gluTessEndContourProc,
                       gluTessEndPolygonProc,
                       gluTessNormalProc,
                       gluTessPropertyProc,
                       gluTessVertexProc,
                       glIsEnabledProc};
}

void FontLibInitializeContour(KsContourEventProc contourBegin, KsContourEventProc contourEnd,
                              KsContourEventProc polygonBegin, KsContourEventProc polygonEnd,
                              KsContourVertexProc contourVertex) {
    ks::glyph::InstallContourTable({contourBegin, contourEnd, polygonBegin, polygonEnd, contourVertex});
}
