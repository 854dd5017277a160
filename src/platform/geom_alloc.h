// SPDX-License-Identifier: MIT
// The geometry kernel's allocate and release, and array storage using them.
#ifndef KSFONTMGR_PLATFORM_GEOM_ALLOC_H
#define KSFONTMGR_PLATFORM_GEOM_ALLOC_H

#include <cstdint>
#include <type_traits>

#include "ksfontmgr/ks_array.h"

namespace ks::platform {

// Never returns null: throws std::bad_alloc when memory is exhausted.
void* GeomAllocate(uint32_t bytes);
void GeomRelease(void* storage);

// KsSArray storage form for arrays whose storage belongs to the kernel,
// which counts bytes in 32 bits.
template <class T>
struct KsKernelStorage {
    static_assert(std::is_trivially_copyable<T>::value, "kernel storage holds plain records");
    static constexpr bool kConstructs = false;
    static T* Allocate(uint32_t n) {
        KsCheck32BitSize<T>(n);
        return static_cast<T*>(ks::platform::GeomAllocate(uint32_t(n * sizeof(T))));
    }
    static void Release(T* p) { ks::platform::GeomRelease(p); }
};

}  // namespace ks::platform

#endif
