// SPDX-License-Identifier: MIT
// Giving freed heap back to the system.
#ifndef KSFONTMGR_PLATFORM_HEAP_H
#define KSFONTMGR_PLATFORM_HEAP_H

namespace ks::platform {

// Returns the free memory at the top of the heap and in its arenas to the
// system where the C library can (glibc's malloc_trim); elsewhere nothing.
// A process that freed many glyphs' meshes otherwise keeps their pages.
void ReturnFreeHeap();

}  // namespace ks::platform

#endif
