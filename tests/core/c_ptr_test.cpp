// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>

#include "ksfontmgr/c_ptr.h"

namespace {

// Counts its own destructions; the reference count is its first field.
struct Counted {
    // Starts at 0, not 1: the first C_ptr to take the object brings it to 1.
    uint32_t refs = 0;
    // Points to a counter in the test, which can still be read once the object is gone.
    int* destroyed;
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() { ++*destroyed; }
};

TEST(CPtrTest, LastReleaseDestroys) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    {
        C_ptr<Counted> a(object);
        EXPECT_EQ(1u, object->refs);
        {
            // Copy construction and assignment each add a reference: a, b and c make 3, and
            // leaving this scope drops two of them.
            C_ptr<Counted> b(a);
            C_ptr<Counted> c;
            c = b;
            EXPECT_EQ(3u, object->refs);
        }
        EXPECT_EQ(1u, object->refs);
        EXPECT_EQ(0, destroyed);
    }
    EXPECT_EQ(1, destroyed);
}

TEST(CPtrTest, AssignmentReleasesTheOldObject) {
    int destroyedA = 0, destroyedB = 0;
    C_ptr<Counted> p(new Counted(&destroyedA));
    auto* b = new Counted(&destroyedB);
    C_ptr<Counted> holder(b);
    // p held the only reference to the first object, so it dies here; the second is now shared by
    // holder and p.
    p = holder;
    EXPECT_EQ(1, destroyedA);
    EXPECT_EQ(2u, b->refs);

    C_ptr<Counted>& same = p;
    p = same;
    EXPECT_EQ(2u, b->refs) << "self-assignment changes nothing";

    // Empties p and gives up one reference, 2 to 1; holder keeps the object alive.
    p.Release();
    EXPECT_FALSE(p);
    EXPECT_EQ(1u, b->refs);
    EXPECT_EQ(0, destroyedB);
}

TEST(CPtrTest, NullStaysNull) {
    C_ptr<Counted> none;
    C_ptr<Counted> copy(none);
    C_ptr<Counted> assigned;
    assigned = copy;
    EXPECT_EQ(nullptr, copy.Get());
    EXPECT_EQ(nullptr, assigned.Get());
    assigned.Release();
    EXPECT_FALSE(assigned);
}

}  // namespace
