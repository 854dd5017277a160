// SPDX-License-Identifier: MIT
// The geometry kernel's storage by ordinal (2169 allocate, 2133 release)
// from a stand-in kskgeom.dll loaded before the first allocation, and the
// process heap when the process has no kernel. Each case runs in its own
// process (ctest), as the choice holds for the life of a process.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/geom_alloc.h"
#include "support/loaded_library.h"

namespace {

using Calls = void (*)(long*, long*);
using Owns = int (*)(void*);

template <class F>
F KernelFunction(const char* name) {
    return reinterpret_cast<F>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kskgeom.dll"), name)));
}

struct Point {
    double x, y;
};

TEST(GeomKernelTest, StorageComesFromTheLoadedKernelByOrdinal) {
    LoadedLibrary kernel(KS_TEST_KSKGEOM);
    ASSERT_TRUE(kernel.IsLoaded());
    const auto calls = KernelFunction<Calls>("KsTestKernelCalls");
    const auto owns = KernelFunction<Owns>("KsTestKernelOwns");
    ASSERT_TRUE(calls && owns);

    void* storage = ks::platform::GeomAllocate(24);
    EXPECT_TRUE(owns(storage));
    long allocated = 0, released = 0;
    calls(&allocated, &released);
    EXPECT_EQ(1, allocated);
    EXPECT_EQ(0, released);
    ks::platform::GeomRelease(storage);
    calls(&allocated, &released);
    EXPECT_EQ(1, released);

    {
        KsSArray<Point, ks::platform::KsKernelStorage<Point>> points;
        for (int i = 0; i < 100; ++i) points.Add(Point{double(i), 0});
        EXPECT_TRUE(owns(&points[0]));
    }
    calls(&allocated, &released);
    EXPECT_GT(allocated, 1);
    EXPECT_EQ(allocated, released) << "every block the arrays took went back";
}

TEST(GeomKernelTest, ProcessHeapServesWithoutAKernel) {
    ASSERT_EQ(nullptr, GetModuleHandleW(L"kskgeom.dll"));
    void* storage = ks::platform::GeomAllocate(0);
    ASSERT_NE(nullptr, storage);
    EXPECT_TRUE(HeapValidate(GetProcessHeap(), 0, storage));
    ks::platform::GeomRelease(storage);
}

}  // namespace
