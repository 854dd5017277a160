// SPDX-License-Identifier: MIT
// The two failure exceptions and the zero-filling allocator.
#ifndef KSFONTMGR_FAILURES_H
#define KSFONTMGR_FAILURES_H

#include <cstdint>
#include <cstdlib>

#include "export.h"

// A broken invariant, most often an index outside an array. Carries nothing.
// Both exceptions are exported so that the host can catch them by type.
//
// Thrown by value, never caught inside the library, and the state is left
// as it was before the throwing call.  Where it comes from: an index
// outside a KsSArray or KsTArray (and Last() of an empty one); an array of
// more than 4 GiB of numbers; and the calls whose comments in fontlib.h and
// font_key.h name it (FontLibGetFontName, FontLibFindFontKey by an index
// below -1, FontLibCreateTextByBmp and FontLibDrawTextByVector with a
// family outside the table, KsFontKey::HasValidStyle, FontFilePath,
// LoadInternal).
class KSFONTMGR_API KsStrongAssertFailed {};

// The C heap refused a request of `size` bytes (KsZeroAllocate, the storage
// of KsTArray).  Other allocations fail with std::bad_alloc.
struct KSFONTMGR_API KsuMallocException {
    uint64_t size;
};

// Zeroed storage from the C heap; throws KsuMallocException when refused.
inline void* KsZeroAllocate(size_t size) {
    void* p = std::calloc(1, size ? size : 1);
    if (!p) throw KsuMallocException{size};
    return p;
}

// Partner of KsZeroAllocate; null is ignored.
inline void KsZeroRelease(void* p) {
    if (p) std::free(p);
}

#endif
