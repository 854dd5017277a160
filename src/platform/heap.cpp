// SPDX-License-Identifier: MIT
#include "platform/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ks::platform {

// Asks glibc to trim its heap, keeping no extra padding on top.
void ReturnFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace ks::platform
