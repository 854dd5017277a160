// SPDX-License-Identifier: MIT
// Host callback signatures: OpenGL 1.x, the GLU tessellator and contours.
// The library links no graphics library; the host hands these over with
// FontLibInitializeGL and FontLibInitializeContour.
//
//   Both tables are process-wide, empty when the library is loaded, and
//   independent of the font manager: they may be installed before or after
//   FontLibCreateFontMgr and survive FontLibDeleteFontMgr.  A later
//   installation replaces the whole table; nothing empties one.  Every call
//   through them is made on the host's thread, inside the draw call that
//   caused it, into whatever GL context the host has made current.
//
//   All callbacks use the platform's C calling convention; the Ks GL types
//   below have the widths of the GL headers', so the host's own gl* and
//   glu* functions fit the slots without casts.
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

// FontLibInitializeGL
//
//   Installs the graphics table: the host's OpenGL 1.x and GLU tessellator
//   functions, through which all bitmap and vector text is drawn.
//
// Input:
//   1 to 41 :: Must all be non-null; when one is null nothing changes and the
//              table installed before (or the empty one) stays in force.
//              Slots named "unused" are tested but never called: any
//              function of that signature will do.  Slot 29 (glLineWidth)
//              is kept but not called either.
//   42      :: glIsEnabled; may be null, and then multisampling counts as
//              off (see FontLibDrawTextByVector).
//
// Note:
//   Without an installed table nothing is drawn; the draw calls still
//   return their advance.  A vector glyph is tessellated on its first
//   rendering: one first streamed as contours before this table was
//   installed stays untessellated and draws nothing through it later.
//   Install the table first.
//
//   What the library calls, with GL's own enumerants:
//
//   bitmap text ::  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT),
//                   glPushAttrib(GL_ENABLE_BIT), glPixelStorei with
//                   GL_UNPACK_LSB_FIRST 0 and GL_UNPACK_ALIGNMENT 1,
//                   glDisable(GL_BLEND); per glyph glBitmap moves of the
//                   raster position, glPixelStorei(GL_UNPACK_ROW_LENGTH) and
//                   one glBitmap of the image (rows bottom first, most
//                   significant bit first); then glPopAttrib,
//                   glPopClientAttrib.
//   vector text ::  glPushMatrix; unless a CAD stroke font or multisampling,
//                   glPushAttrib(GL_LINE_BIT) and glEnable(GL_LINE_SMOOTH);
//                   per glyph glTranslatef to its origin, the tessellated
//                   pieces as glBegin(GL_TRIANGLES, _STRIP or _FAN) /
//                   glVertex2f / glEnd, the edges as glBegin(GL_LINE_STRIP)
//                   closed on their first point; then glPopAttrib if pushed
//                   and glPopMatrix.
//   decorations ::  after the glyphs, in the run's frame: underline,
//                   overline, strike-out, each a glBegin(GL_QUADS) of four
//                   vertices and a glBegin(GL_LINES) along its top edge.
//   tessellation :: once per glyph, on its first draw: gluNewTess,
//                   gluTessCallback for GLU_TESS_BEGIN_DATA, _VERTEX_DATA,
//                   _COMBINE_DATA, _END_DATA and _ERROR_DATA (the library's
//                   own functions), gluTessProperty with
//                   GLU_TESS_WINDING_RULE (GLU_TESS_WINDING_ODD for even-odd
//                   outlines, else _NONZERO) and GLU_TESS_TOLERANCE 0,
//                   gluTessNormal(0, 0, 1), gluTessBeginPolygon, one contour
//                   per outline contour through gluTessVertex,
//                   gluTessEndPolygon, gluDeleteTess.  The vertices stay
//                   valid until gluTessEndPolygon returns.
//
//   Every push is popped within the same call.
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

// FontLibInitializeContour
//
//   Installs the contour table, through which FontLibDrawTextByVectorContour
//   streams outlines.
//
// Input:
//   All five must be non-null; when one is null nothing changes.
//
// Note:
//   The stream of a text, in vector units (an em is 10) with the text's
//   origin at 0, 0:
//
//     glyph ::  polygonBegin; for each closed outline contour: contourBegin,
//               contourVertex for each point and once more for the first,
//               contourEnd; polygonEnd.  Glyphs without an outline (a space)
//               send nothing.
//     bar   ::  underline, overline, strike-out in this order after the
//               glyphs: contourBegin, polygonBegin, four contourVertex calls
//               (not closed), polygonEnd, contourEnd: nested the other way
//               round.
//
//   KsFontKey::GetFontContours installs its own collectors for the length
//   of one call and then puts this table back exactly as it was.
KSFONTMGR_API void FontLibInitializeContour(KsContourEventProc contourBegin, KsContourEventProc contourEnd,
                                            KsContourEventProc polygonBegin, KsContourEventProc polygonEnd,
                                            KsContourVertexProc contourVertex);

#endif
