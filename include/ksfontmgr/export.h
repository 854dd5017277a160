// Symbol visibility of the library's interface.
#ifndef KSFONTMGR_EXPORT_H
#define KSFONTMGR_EXPORT_H

// The library is built with -fvisibility=hidden; only what carries this
// mark is part of the dynamic interface.
#define KSFONTMGR_API __attribute__((visibility("default")))

#endif
