// SPDX-License-Identifier: MIT
// Hands the real GL and GLU functions of this process to ksfontmgr, or
// GLU's with GL functions that do nothing.
#ifndef KS_OFFSCREEN_GL_INSTALL_H
#define KS_OFFSCREEN_GL_INSTALL_H

namespace offscreen {

// Installs all 42 slots through FontLibInitializeGL. The slots the library
// never calls get real GL functions of the same signature (slot 11 is
// glGenLists, whose presence marks the table installed). With
// `withIsEnabled` false slot 42 is left null, so the library sees no
// multisample query.
void InstallGL(bool withIsEnabled = true);

// Installs GL functions that do nothing beside GLU's real tessellator, so
// that what a draw costs is the library's own share (no context needed).
// Slot 42 is left null.
void InstallNullGL();

}  // namespace offscreen

#endif
