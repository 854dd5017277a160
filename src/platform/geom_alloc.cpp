// SPDX-License-Identifier: MIT
#include "platform/geom_alloc.h"

#include <cstdlib>
#include <new>

namespace ks::platform {

void* GeomAllocate(uint32_t bytes) {
    // A zero-byte request still yields distinct, releasable storage.
    void* storage = std::malloc(bytes ? bytes : 1);
    if (!storage) throw std::bad_alloc();
    return storage;
}

void GeomRelease(void* storage) { std::free(storage); }

}  // namespace ks::platform
