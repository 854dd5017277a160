// SPDX-License-Identifier: MIT
/* Stand-in for the host's geometry kernel kskgeom.dll: allocate and release
 * exported by ordinal only (kskgeom.def), from a heap of its own so that a
 * test can tell its storage from the process heap's. */
#include <windows.h>

static HANDLE kernel_heap;
static LONG allocations;
static LONG releases;

static HANDLE KernelHeap(void) {
    if (!kernel_heap) kernel_heap = HeapCreate(0, 0, 0);
    return kernel_heap;
}

void* KsKernelAllocate(unsigned int bytes) {
    InterlockedIncrement(&allocations);
    return HeapAlloc(KernelHeap(), 0, bytes);
}

void KsKernelRelease(void* storage) {
    InterlockedIncrement(&releases);
    HeapFree(KernelHeap(), 0, storage);
}

/* For the tests, by name. */
void KsTestKernelCalls(long* allocated, long* released) {
    *allocated = allocations;
    *released = releases;
}

int KsTestKernelOwns(void* storage) { return storage && HeapValidate(KernelHeap(), 0, storage); }
