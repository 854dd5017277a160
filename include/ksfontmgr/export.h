// SPDX-License-Identifier: MIT
// Symbol visibility of the library's interface.
#ifndef KSFONTMGR_EXPORT_H
#define KSFONTMGR_EXPORT_H

#if defined(_WIN32)
// A host imports what carries this mark from KSFONTMGR.dll. The DLL itself
// is linked with the export list of the .so (src/exports.map), which the PE
// linker applies to every symbol when no object marks exports of its own:
// that one list, not dllexport, makes both interfaces alike, and it can
// leave out the members that KSFONTMGR_LOCAL marks, which dllexport on a
// class cannot. The library's own build, and programs that link its objects
// statically (KSFONTMGR_STATIC), import nothing.
#if defined(KSFONTMGR_BUILDING) || defined(KSFONTMGR_STATIC)
#define KSFONTMGR_API
#else
#define KSFONTMGR_API __declspec(dllimport)
#endif
#define KSFONTMGR_LOCAL
#else
// The library is built with -fvisibility=hidden; only what carries this
// mark is part of the dynamic interface.
#define KSFONTMGR_API __attribute__((visibility("default")))
// Members of exported classes that only the library itself can call.
#define KSFONTMGR_LOCAL __attribute__((visibility("hidden")))
#endif

#endif
