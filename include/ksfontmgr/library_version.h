// SPDX-License-Identifier: MIT
// The version of the loaded library, for hosts that check at run time what
// they compiled against (version.h) against what they got.
#ifndef KSFONTMGR_LIBRARY_VERSION_H
#define KSFONTMGR_LIBRARY_VERSION_H

#include "export.h"

// FontLibGetVersion
//
// Gives the version of the libksfontmgr.so that this process loaded.
//
// Output:
//   major, minor, patch  The three parts of the version. Each pointer may be
//                        null; nothing is written through a null one.
//
// Note:
//   Needs no manager and no other call first, and never throws. Below 1.0 a
//   change of the minor number may change the interface; compare it with
//   KSFONTMGR_VERSION_MAJOR and KSFONTMGR_VERSION_MINOR of version.h.
KSFONTMGR_API void FontLibGetVersion(int* major, int* minor, int* patch);

// FontLibGetVersionString
//
// Return:
//   The same version as text, "MAJOR.MINOR.PATCH" (for example "0.1.0"): a
//   static string that lives as long as the library stays loaded. Never
//   null; needs no manager.
KSFONTMGR_API const char* FontLibGetVersionString();

#endif
