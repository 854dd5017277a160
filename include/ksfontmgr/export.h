// Symbol visibility of the library's interface.
#ifndef KSFONTMGR_EXPORT_H
#define KSFONTMGR_EXPORT_H

// The library is built with -fvisibility=hidden; only what carries this
// mark is part of the dynamic interface.
#define KSFONTMGR_API __attribute__((visibility("default")))
// Members of exported classes that only the library itself can call.
#define KSFONTMGR_LOCAL __attribute__((visibility("hidden")))

#endif
