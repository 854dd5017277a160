// SPDX-License-Identifier: MIT
#include "platform/geom_alloc.h"

#include <windows.h>

#include <new>

namespace ks::platform {
namespace {

using AllocateFn = void* (*)(uint32_t);
using ReleaseFn = void (*)(void*);

constexpr WORD kAllocateOrdinal = 2169;
constexpr WORD kReleaseOrdinal = 2133;

struct Kernel {
    AllocateFn allocate = nullptr;
    ReleaseFn release = nullptr;
};

// The host's geometry kernel when the process has loaded it, resolved once:
// storage must go back to the heap it came from, so the choice is kept for
// the life of the process. Without the kernel, the process heap serves.
const Kernel& TheKernel() {
    static const Kernel kernel = [] {
        Kernel found;
        if (HMODULE module = GetModuleHandleW(L"kskgeom.dll")) {
            auto allocate = reinterpret_cast<AllocateFn>(
                reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kAllocateOrdinal))));
            auto release = reinterpret_cast<ReleaseFn>(
                reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(kReleaseOrdinal))));
            if (allocate && release) found = {allocate, release};
        }
        return found;
    }();
    return kernel;
}

}  // namespace

void* GeomAllocate(uint32_t bytes) {
    const Kernel& kernel = TheKernel();
    // A zero-byte request still yields distinct, releasable storage.
    void* storage = kernel.allocate ? kernel.allocate(bytes ? bytes : 1)
                                    : HeapAlloc(GetProcessHeap(), 0, bytes ? bytes : 1);
    if (!storage) throw std::bad_alloc();
    return storage;
}

void GeomRelease(void* storage) {
    if (!storage) return;
    const Kernel& kernel = TheKernel();
    if (kernel.release)
        kernel.release(storage);
    else
        HeapFree(GetProcessHeap(), 0, storage);
}

}  // namespace ks::platform
