// SPDX-License-Identifier: MIT
// The slots of FontLibInitializeGL, written once. The list expands into the
// graphics table's fields, the definition's parameters, the check that every
// required slot is set and the table's initialisation, so that the four stay
// in step. The public declaration in callbacks.h spells the same parameters
// out for the host; a mismatch fails to compile or to link.
//
// KS_GL_REQUIRED_SLOTS(CALLED, CHECKED) lists slots 1 to 41 in order:
//   CALLED(type, parameter, member)  a slot the library calls, kept as `member`;
//   CHECKED(type, parameter)         a slot only checked for presence.
// Slot 42, glIsEnabled, is optional and outside the list.
#ifndef KSFONTMGR_GLYPH_GL_SLOTS_H
#define KSFONTMGR_GLYPH_GL_SLOTS_H

#include "ksfontmgr/callbacks.h"

// clang-format off
#define KS_GL_REQUIRED_SLOTS(CALLED, CHECKED)                                  \
    CALLED(KsGLEnumProc, glBeginProc, Begin)                                   \
    CALLED(KsGLBitmapProc, glBitmapProc, Bitmap)                               \
    CHECKED(KsGLEnumEnumProc, unused3)                                         \
    CHECKED(KsGLUintProc, unused4)                                             \
    CHECKED(KsGLFloat3Proc, unused5)                                           \
    CHECKED(KsGLUintSizeiProc, unused6)                                        \
    CALLED(KsGLEnumProc, glDisableProc, Disable)                               \
    CALLED(KsGLEnumProc, glEnableProc, Enable)                                 \
    CALLED(KsGLVoidProc, glEndProc, End)                                       \
    CHECKED(KsGLVoidProc, unused10)                                            \
    CALLED(KsGLGenListsProc, unused11, GenLists) /* never called: marks the table installed */ \
    CHECKED(KsGLEnumEnumProc, unused12)                                        \
    CHECKED(KsGLUintEnumProc, unused13)                                        \
    CHECKED(KsGLDouble3Proc, unused14)                                         \
    CHECKED(KsGLDoubleVProc, unused15)                                         \
    CALLED(KsGLPixelStoreiProc, glPixelStoreiProc, PixelStorei)                \
    CHECKED(KsGLFloatProc, unused17)                                           \
    CALLED(KsGLVoidProc, glPopAttribProc, PopAttrib)                           \
    CALLED(KsGLVoidProc, glPopClientAttribProc, PopClientAttrib)               \
    CALLED(KsGLVoidProc, glPopMatrixProc, PopMatrix)                           \
    CALLED(KsGLBitfieldProc, glPushAttribProc, PushAttrib)                     \
    CALLED(KsGLBitfieldProc, glPushClientAttribProc, PushClientAttrib)         \
    CALLED(KsGLVoidProc, glPushMatrixProc, PushMatrix)                         \
    CHECKED(KsGLFloat2Proc, unused24)                                          \
    CHECKED(KsGLDouble3Proc, unused25)                                         \
    CALLED(KsGLFloat3Proc, glTranslatefProc, Translatef)                       \
    CALLED(KsGLFloat2Proc, glVertex2fProc, Vertex2f)                           \
    CHECKED(KsGLFloat3Proc, unused28)                                          \
    CALLED(KsGLFloatProc, glLineWidthProc, LineWidth)                          \
    CHECKED(KsGLDoubleVProc, unused30)                                         \
    CHECKED(KsGLFloatVProc, unused31)                                          \
    CALLED(KsGLUTessProc, gluDeleteTessProc, DeleteTess)                       \
    CALLED(KsGLUNewTessProc, gluNewTessProc, NewTess)                          \
    CALLED(KsGLUTessProc, gluTessBeginContourProc, TessBeginContour)           \
    CALLED(KsGLUTessBeginPolygonProc, gluTessBeginPolygonProc, TessBeginPolygon) \
    CALLED(KsGLUTessCallbackProc, gluTessCallbackProc, TessCallback)           \
    CALLED(KsGLUTessProc, gluTessEndContourProc, TessEndContour)               \
    CALLED(KsGLUTessProc, gluTessEndPolygonProc, TessEndPolygon)               \
    CALLED(KsGLUTessNormalProc, gluTessNormalProc, TessNormal)                 \
    CALLED(KsGLUTessPropertyProc, gluTessPropertyProc, TessProperty)           \
    CALLED(KsGLUTessVertexProc, gluTessVertexProc, TessVertex)
// clang-format on

#endif
