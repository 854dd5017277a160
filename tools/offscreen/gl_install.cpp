// SPDX-License-Identifier: MIT
#include "offscreen/gl_install.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "ksfontmgr/callbacks.h"

namespace offscreen {

// Fills the library's table of GL and GLU entry points with a single positional call, in two
// variants. InstallGL passes the process's real functions, and a GL call made through them acts on
// the context that is current at that moment. InstallNullGL passes stubs for the GL part and keeps
// GLU's tessellator, so tessellation still does its full work while nothing is rasterised. Both
// lists follow the same order of 42 slots, so a change of order in one must be made in the other
// too.
void InstallGL(bool withIsEnabled) {
    // Position alone ties a function to its slot; the numbers count the arguments from 1. Several
    // neighbours share a signature, so the compiler does not notice when they are swapped: slots 7
    // and 8 both take one GLenum, slots 18, 19 and 20 take nothing, and slots 21 and 22 both take
    // a bit field. Slot 42 is the only one that depends on withIsEnabled.
    FontLibInitializeGL(glBegin,                                 // 1
                        glBitmap,                                // 2
                        glBlendFunc,                             // 3  (never called)
                        glCallList,                              // 4  (never called)
                        glColor3f,                               // 5  (never called)
                        glDeleteLists,                           // 6  (never called)
                        glDisable,                               // 7
                        glEnable,                                // 8
                        glEnd,                                   // 9
                        glEndList,                               // 10 (never called)
                        glGenLists,                              // 11 (never called; marks the table)
                        glHint,                                  // 12 (never called)
                        glNewList,                               // 13 (never called)
                        glNormal3d,                              // 14 (never called)
                        glNormal3dv,                             // 15 (never called)
                        glPixelStorei,                           // 16
                        glPointSize,                             // 17 (never called)
                        glPopAttrib,                             // 18
                        glPopClientAttrib,                       // 19
                        glPopMatrix,                             // 20
                        glPushAttrib,                            // 21
                        glPushClientAttrib,                      // 22
                        glPushMatrix,                            // 23
                        glRasterPos2f,                           // 24 (never called)
                        glScaled,                                // 25 (never called)
                        glTranslatef,                            // 26
                        glVertex2f,                              // 27
                        glVertex3f,                              // 28 (never called)
                        glLineWidth,                             // 29
                        glVertex3dv,                             // 30 (never called)
                        glVertex3fv,                             // 31 (never called)
                        gluDeleteTess,                           // 32
                        gluNewTess,                              // 33
                        gluTessBeginContour,                     // 34
                        gluTessBeginPolygon,                     // 35
                        gluTessCallback,                         // 36
                        gluTessEndContour,                       // 37
                        gluTessEndPolygon,                       // 38
                        gluTessNormal,                           // 39
                        gluTessProperty,                         // 40
                        gluTessVertex,                           // 41
                        withIsEnabled ? glIsEnabled : nullptr);  // 42
}

// The stubs are lambdas without captures, which convert to plain function pointers, so no object
// has to outlive the call. They fill slots 1 to 31; slots 32 to 41 hold the same GLU functions as
// in InstallGL. GLU's tessellator computes on the CPU and hands its results to the callbacks set
// through gluTessCallback, so it needs no context of its own.
void InstallNullGL() {
    // Only the stub in slot 11, the place of glGenLists, has a result: it returns 1, as 0 is how
    // glGenLists reports failure.
    FontLibInitializeGL(
        [](KsGLenum) {},
        [](KsGLsizei, KsGLsizei, KsGLfloat, KsGLfloat, KsGLfloat, KsGLfloat, const KsGLubyte*) {},
        [](KsGLenum, KsGLenum) {}, [](KsGLuint) {}, [](KsGLfloat, KsGLfloat, KsGLfloat) {},
        [](KsGLuint, KsGLsizei) {}, [](KsGLenum) {}, [](KsGLenum) {}, [] {}, [] {},
        [](KsGLsizei) -> KsGLuint { return 1; }, [](KsGLenum, KsGLenum) {}, [](KsGLuint, KsGLenum) {},
        [](KsGLdouble, KsGLdouble, KsGLdouble) {}, [](const KsGLdouble*) {}, [](KsGLenum, KsGLint) {},
        [](KsGLfloat) {}, [] {}, [] {}, [] {}, [](KsGLbitfield) {}, [](KsGLbitfield) {}, [] {},
        [](KsGLfloat, KsGLfloat) {}, [](KsGLdouble, KsGLdouble, KsGLdouble) {},
        [](KsGLfloat, KsGLfloat, KsGLfloat) {}, [](KsGLfloat, KsGLfloat) {},
        [](KsGLfloat, KsGLfloat, KsGLfloat) {}, [](KsGLfloat) {}, [](const KsGLdouble*) {},
        [](const KsGLfloat*) {}, gluDeleteTess, gluNewTess, gluTessBeginContour, gluTessBeginPolygon,
        gluTessCallback, gluTessEndContour, gluTessEndPolygon, gluTessNormal, gluTessProperty, gluTessVertex,
        nullptr);
}

}  // namespace offscreen
