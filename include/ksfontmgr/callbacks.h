// Host callback signatures: OpenGL 1.x, the GLU tessellator and contours.
// The library links no graphics library; the host hands these over with
// FontLibInitializeGL and FontLibInitializeContour.
#ifndef KSFONTMGR_CALLBACKS_H
#define KSFONTMGR_CALLBACKS_H

#include <cstdint>

#include "export.h"

// Same underlying types as the GL headers, so the host's own functions fit.
typedef unsigned int KsGLenum;
typedef unsigned int KsGLbitfield;
typedef unsigned int KsGLuint;
typedef int KsGLint;
typedef int KsGLsizei;
typedef float KsGLfloat;
typedef double KsGLdouble;
typedef unsigned char KsGLboolean;
typedef unsigned char KsGLubyte;

// Opaque tessellator of the host's GLU (declared the way Mesa's glu.h does).
class GLUtesselator;

typedef void (*KsGLEnumProc)(KsGLenum);
typedef void (*KsGLBitmapProc)(KsGLsizei, KsGLsizei, KsGLfloat, KsGLfloat, KsGLfloat, KsGLfloat,
                               const KsGLubyte*);
typedef void (*KsGLEnumEnumProc)(KsGLenum, KsGLenum);
typedef void (*KsGLUintProc)(KsGLuint);
typedef void (*KsGLFloat3Proc)(KsGLfloat, KsGLfloat, KsGLfloat);
typedef void (*KsGLUintSizeiProc)(KsGLuint, KsGLsizei);
typedef void (*KsGLVoidProc)(void);
typedef KsGLuint (*KsGLGenListsProc)(KsGLsizei);
typedef void (*KsGLUintEnumProc)(KsGLuint, KsGLenum);
typedef void (*KsGLDouble3Proc)(KsGLdouble, KsGLdouble, KsGLdouble);
typedef void (*KsGLDoubleVProc)(const KsGLdouble*);
typedef void (*KsGLPixelStoreiProc)(KsGLenum, KsGLint);
typedef void (*KsGLFloatProc)(KsGLfloat);
typedef void (*KsGLBitfieldProc)(KsGLbitfield);
typedef void (*KsGLFloat2Proc)(KsGLfloat, KsGLfloat);
typedef void (*KsGLFloatVProc)(const KsGLfloat*);
typedef KsGLboolean (*KsGLIsEnabledProc)(KsGLenum);

typedef void (*KsGLUTessProc)(GLUtesselator*);
typedef GLUtesselator* (*KsGLUNewTessProc)(void);
typedef void (*KsGLUTessBeginPolygonProc)(GLUtesselator*, void*);
typedef void (*KsGLUTessCallbackProc)(GLUtesselator*, KsGLenum, void (*)(void));
typedef void (*KsGLUTessNormalProc)(GLUtesselator*, KsGLdouble, KsGLdouble, KsGLdouble);
typedef void (*KsGLUTessPropertyProc)(GLUtesselator*, KsGLenum, KsGLdouble);
typedef void (*KsGLUTessVertexProc)(GLUtesselator*, KsGLdouble*, void*);

// Contour stream.
typedef void (*KsContourEventProc)(void);
typedef void (*KsContourVertexProc)(double x, double y);

// Installs the graphics table. Parameters 1 to 41 must all be non-null, else
// nothing changes; 42 (glIsEnabled) is optional. Slots marked "unused" are
// checked but never called.
KSFONTMGR_API void FontLibInitializeGL(
    KsGLEnumProc glBeginProc,                           // 1
    KsGLBitmapProc glBitmapProc,                        // 2
    KsGLEnumEnumProc unused3,                           // 3
    KsGLUintProc unused4,                               // 4
    KsGLFloat3Proc unused5,                             // 5
    KsGLUintSizeiProc unused6,                          // 6
    KsGLEnumProc glDisableProc,                         // 7
    KsGLEnumProc glEnableProc,                          // 8
    KsGLVoidProc glEndProc,                             // 9
    KsGLVoidProc unused10,                              // 10
    KsGLGenListsProc unused11,                          // 11: its presence marks the table installed
    KsGLEnumEnumProc unused12,                          // 12
    KsGLUintEnumProc unused13,                          // 13
    KsGLDouble3Proc unused14,                           // 14
    KsGLDoubleVProc unused15,                           // 15
    KsGLPixelStoreiProc glPixelStoreiProc,              // 16
    KsGLFloatProc unused17,                             // 17
    KsGLVoidProc glPopAttribProc,                       // 18
    KsGLVoidProc glPopClientAttribProc,                 // 19
    KsGLVoidProc glPopMatrixProc,                       // 20
    KsGLBitfieldProc glPushAttribProc,                  // 21
    KsGLBitfieldProc glPushClientAttribProc,            // 22
    KsGLVoidProc glPushMatrixProc,                      // 23
    KsGLFloat2Proc unused24,                            // 24
    KsGLDouble3Proc unused25,                           // 25
    KsGLFloat3Proc glTranslatefProc,                    // 26
    KsGLFloat2Proc glVertex2fProc,                      // 27
    KsGLFloat3Proc unused28,                            // 28
    KsGLFloatProc glLineWidthProc,                      // 29
    KsGLDoubleVProc unused30,                           // 30
    KsGLFloatVProc unused31,                            // 31
    KsGLUTessProc gluDeleteTessProc,                    // 32
    KsGLUNewTessProc gluNewTessProc,                    // 33
    KsGLUTessProc gluTessBeginContourProc,              // 34
    KsGLUTessBeginPolygonProc gluTessBeginPolygonProc,  // 35
    KsGLUTessCallbackProc gluTessCallbackProc,          // 36
    KsGLUTessProc gluTessEndContourProc,                // 37
    KsGLUTessProc gluTessEndPolygonProc,                // 38
    KsGLUTessNormalProc gluTessNormalProc,              // 39
    KsGLUTessPropertyProc gluTessPropertyProc,          // 40
    KsGLUTessVertexProc gluTessVertexProc,              // 41
    KsGLIsEnabledProc glIsEnabledProc);                 // 42, may be null

// Installs the contour table; all five must be non-null, else nothing changes.
KSFONTMGR_API void FontLibInitializeContour(KsContourEventProc contourBegin, KsContourEventProc contourEnd,
                                            KsContourEventProc polygonBegin, KsContourEventProc polygonEnd,
                                            KsContourVertexProc contourVertex);

#endif
