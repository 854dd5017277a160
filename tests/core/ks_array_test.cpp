// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ksfontmgr/ks_array.h"
#include "ksfontmgr/ks_string.h"
#include "platform/geom_alloc.h"

using namespace ks::platform;

namespace {

// Checks growth, indexing, copying and storage of the array templates, along with the zero-filling
// and the kernel allocator beneath some of them. The growth tests run one helper that appends
// elements and records the capacity after each, then hold the result against a single table, so
// the storage forms answer to the same rule. The remaining tests build small arrays and look at
// count, capacity and data pointer after an operation. Strings serve as elements with shared
// records, pairs of integers as plain data.
struct Pair {
    uint16_t first;
    uint16_t second;
};

// Capacity seen after each append, for every storage form.
template <class Array, class Make>
std::vector<uint32_t> CapacitiesWhileAppending(int appends, Make make) {
    Array array;
    std::vector<uint32_t> seen;
    for (int i = 0; i < appends; ++i) {
        array.Add(make(i));
        seen.push_back(array.Capacity());
    }
    return seen;
}

// The milestones fit a rule that grows a full array by the larger of 5 and a tenth of its
// capacity, rounded down: 50 + 5 = 55, 60 + 6 = 66, 72 + 7 = 79. The caller must pass at least 73
// entries, because the lookup is not bounds-checked.
void ExpectGrowthRule(const std::vector<uint32_t>& seen) {
    // After append k (count k), the capacity that the rule gives.
    const std::pair<int, uint32_t> milestones[] = {
        {1, 5},   {5, 5},   {6, 10},  {10, 10}, {11, 15}, {50, 50},
        {51, 55}, {56, 60}, {61, 66}, {67, 72}, {73, 79},
    };
    for (auto [count, capacity] : milestones) EXPECT_EQ(capacity, seen[count - 1]) << "count " << count;
}

TEST(KsArrayGrowth, EveryStorageFormFollowsTheRule) {
    ExpectGrowthRule(CapacitiesWhileAppending<KsSArray<KsString>>(80, [](int) { return KsString(u"x"); }));
    ExpectGrowthRule(CapacitiesWhileAppending<KsSArray<Pair, KsPlainStorage<Pair>>>(80, [](int i) {
        return Pair{uint16_t(i), 0};
    }));
    ExpectGrowthRule(CapacitiesWhileAppending<KsSArray<Pair, KsKernelStorage<Pair>>>(80, [](int i) {
        return Pair{uint16_t(i), 0};
    }));
    ExpectGrowthRule(CapacitiesWhileAppending<KsTArray<double>>(80, [](int i) { return i * 0.5; }));
}

TEST(KsArrayGrowth, ElementsSurviveReallocation) {
    KsSArray<KsString> names;
    KsString shared(u"shared");
    for (int i = 0; i < 12; ++i) names.Add(shared);
    // Twelve elements plus the local handle make 13. The array has by then moved twice, at the 6th
    // and the 11th append, without leaving a stray reference or losing one.
    EXPECT_EQ(13u, shared.ShareCount()) << "growth shares, it copies no characters";
    EXPECT_EQ(shared.Data(), names[11].Data());

    KsSArray<Pair, KsKernelStorage<Pair>> pairs;
    for (int i = 0; i < 60; ++i) pairs.Add({uint16_t(i), uint16_t(2 * i)});
    for (int i = 0; i < 60; ++i) EXPECT_EQ(2 * i, pairs[i].second);
}

// Five appends fill the first five slots, so the sixth has to move the elements while its argument
// may still refer to one of them. The value must be taken before the old storage is released.
TEST(KsArrayGrowth, AppendingOwnElementDuringGrowth) {
    KsSArray<KsString> names;
    for (int i = 0; i < 5; ++i) names.Add(KsString(u"n"));
    names.Add(names[0]);  // full: the source element lives in the old storage
    EXPECT_EQ(0, names[5].Compare(u"n"));
}

TEST(KsArrayIndex, OutsideThrowsStrongAssert) {
    KsSArray<int> empty;
    EXPECT_THROW(empty[0], KsStrongAssertFailed);
    EXPECT_THROW(empty.Last(), KsStrongAssertFailed);

    KsSArray<int> three;
    for (int v : {1, 2, 3}) three.Add(v);
    const KsSArray<int>& view = three;
    // The limit is the count, not the capacity: the array has five slots, yet 3 and 4 are refused.
    // The const and the non-const operator are both held to this.
    for (int i : {-1, 3, 4, INT32_MIN, INT32_MAX}) {
        EXPECT_THROW(three[i], KsStrongAssertFailed) << i;
        EXPECT_THROW(view[i], KsStrongAssertFailed) << i;
    }
    EXPECT_EQ(3, three.Last());
    EXPECT_NO_THROW(three[0]);

    KsTArray<double> numbers;
    EXPECT_THROW(numbers[0], KsStrongAssertFailed);
    numbers.Add(1.0);
    EXPECT_THROW(numbers[1], KsStrongAssertFailed);
    EXPECT_THROW(numbers[-1], KsStrongAssertFailed);
}

// SetCountZero drops the elements but keeps the storage, so the five slots from the first append
// remain while index 0 becomes invalid.
TEST(KsArrayIndex, SlotsBeyondCountStayInvalidAfterCountZero) {
    KsSArray<int> a;
    a.Add(1);
    a.SetCountZero();
    EXPECT_EQ(5u, a.Capacity());
    EXPECT_THROW(a[0], KsStrongAssertFailed);
}

// Appending one by one makes the capacity follow the growth rule: one to five names give 5 slots,
// six give 10. Several tests below count on these numbers.
KsSArray<KsString> Names(std::initializer_list<const char16_t*> texts) {
    KsSArray<KsString> names;
    for (const char16_t* t : texts) names.Add(KsString(t));
    return names;
}

// SetCapacity takes the number exactly, with no rounding to the growth steps. Going below the
// count drops the elements at the end, going above keeps the count, and 0 gives the storage back
// and leaves a null data pointer.
TEST(KsArrayCapacity, SetCapacity) {
    KsSArray<KsString> a = Names({u"a", u"b", u"c", u"d", u"e"});
    a.SetCapacity(5);
    EXPECT_EQ(5u, a.Count());

    a.SetCapacity(3);
    EXPECT_EQ(3u, a.Count());
    EXPECT_EQ(3u, a.Capacity());
    EXPECT_EQ(0, a[2].Compare(u"c"));
    EXPECT_THROW(a[3], KsStrongAssertFailed);

    a.SetCapacity(8);
    EXPECT_EQ(3u, a.Count());
    EXPECT_EQ(8u, a.Capacity());

    a.SetCapacity(0);
    EXPECT_EQ(0u, a.Count());
    EXPECT_EQ(0u, a.Capacity());
    EXPECT_EQ(nullptr, a.Data());
}

TEST(KsArrayCopy, Assignment) {
    KsSArray<KsString> source = Names({u"a", u"b"});
    KsSArray<KsString> target = Names({u"x", u"y", u"z", u"w", u"v", u"u"});
    target = source;
    EXPECT_EQ(2u, target.Count());
    EXPECT_EQ(10u, target.Capacity()) << "large enough storage is kept";
    EXPECT_EQ(source[1].Data(), target[1].Data());

    KsSArray<KsString> small = Names({u"x"});
    // Names leaves five slots, which would hold the three new elements. Cutting to one forces the
    // assignment to replace the storage.
    small.SetCapacity(1);
    small = Names({u"p", u"q", u"r"});
    EXPECT_EQ(3u, small.Capacity()) << "replaced by exactly the source's count";

    KsSArray<KsString> none;
    // An empty source is a case of its own: the target gives up its ten slots instead of keeping
    // them with a count of 0.
    target = none;
    EXPECT_EQ(0u, target.Count());
    EXPECT_EQ(0u, target.Capacity());
    EXPECT_EQ(nullptr, target.Data());

    KsSArray<KsString>& self = source;
    // Self-assignment must change nothing; clearing the target first would destroy the source as
    // well.
    source = self;
    EXPECT_EQ(2u, source.Count());
    EXPECT_EQ(0, source[0].Compare(u"a"));
}

// The copy is sized by count, not by the source's capacity: six elements in ten slots become six
// slots, and an emptied array that still has five slots yields a copy with none.
TEST(KsArrayCopy, CopyConstructionTakesExactCount) {
    KsSArray<KsString> source = Names({u"a", u"b", u"c", u"d", u"e", u"f"});
    KsSArray<KsString> copy(source);
    EXPECT_EQ(6u, copy.Count());
    EXPECT_EQ(6u, copy.Capacity());

    KsSArray<KsString> emptied = Names({u"a"});
    emptied.SetCountZero();
    KsSArray<KsString> none(emptied);
    EXPECT_EQ(0u, none.Capacity());
}

TEST(KsArrayCopy, AddAllReplacesStorageByExactCount) {
    KsSArray<KsString> a = Names({u"a"});
    a.AddAll(Names({u"b", u"c"}));
    EXPECT_EQ(3u, a.Count());
    EXPECT_EQ(5u, a.Capacity()) << "fits: no reallocation";
    // 3 + 4 = 7 does not fit into 5 slots. The new capacity is exactly 7, where single appends
    // would have stepped to 10.
    a.AddAll(Names({u"d", u"e", u"f", u"g"}));
    EXPECT_EQ(7u, a.Count());
    EXPECT_EQ(7u, a.Capacity());
    EXPECT_EQ(0, a[6].Compare(u"g"));
}

// 3 + 3 = 6 exceeds the five slots, so the storage being read is also the one being replaced. The
// source's count must be fixed beforehand too, since it grows along with the target.
TEST(KsArrayCopy, AddAllOfItselfDoublesTheElements) {
    KsSArray<KsString> a = Names({u"a", u"b", u"c"});
    a.AddAll(a);
    ASSERT_EQ(6u, a.Count());
    EXPECT_EQ(0, a[3].Compare(u"a"));
    EXPECT_EQ(0, a[5].Compare(u"c"));
}

TEST(KsTArrayTest, AddReturnsIndexAndCopiesAreDeep) {
    KsContour contour;
    EXPECT_EQ(0, contour.Add(1.5));
    EXPECT_EQ(1, contour.Add(-2.0));
    KsContour copy;
    copy = contour;
    // Writing to the copy and reading the original shows separate storage. The copy also has 2
    // slots, its exact count.
    copy[0] = 9.0;
    EXPECT_EQ(1.5, contour[0]);
    EXPECT_EQ(2u, copy.Count());
    EXPECT_EQ(2u, copy.Capacity());

    KsContour none;
    copy = none;
    EXPECT_EQ(0u, copy.Count());
    EXPECT_EQ(0u, copy.Capacity());
    EXPECT_EQ(nullptr, copy.Data());

    KsTArray<short> shorts;
    for (short i = 0; i < 7; ++i) shorts.Add(i);
    KsTArray<short> shortCopy(shorts);
    EXPECT_EQ(6, shortCopy[6]);

    // Owned through the base: the destructor is virtual.
    KsArrayBase<int>* base = new KsTArray<int>();
    base->Add(3);
    delete base;
}

TEST(KsArrayStorage, PlainStorageIsZeroFilled) {
    KsSArray<Pair, KsPlainStorage<Pair>> pairs;
    pairs.Add({7, 8});
    const Pair* slots = pairs.Data();
    // Slots 1 to 4 lie beyond the count, where the index operator would throw, so they are read
    // through the data pointer.
    for (uint32_t i = 1; i < pairs.Capacity(); ++i) {
        EXPECT_EQ(0, slots[i].first);
        EXPECT_EQ(0, slots[i].second);
    }
}

// Storage whose byte count does not fit in 32 bits is refused before
// anything is allocated; the array keeps what it had.
TEST(KsArrayCapacity, KernelStorageRefusesSizesBeyond32Bits) {
    KsSArray<Pair, KsKernelStorage<Pair>> pairs;
    pairs.Add({1, 2});
    // A Pair takes 4 bytes, so 0x40000000 slots need 2^32 bytes, which would wrap to 0 in 32 bits,
    // and 0x40000001 would wrap to 4. Without the check a tiny block would pass for a huge one.
    for (uint32_t slots : {0x40000000u, 0x40000001u, 0xFFFFFFFFu}) {
        EXPECT_THROW(pairs.SetCapacity(slots), KsStrongAssertFailed) << slots;
        EXPECT_EQ(1u, pairs.Count());
        EXPECT_EQ(5u, pairs.Capacity());
        EXPECT_EQ(2, pairs[0].second);
    }
    pairs.SetCapacity(0x3FFF);  // fits
    EXPECT_EQ(0x3FFFu, pairs.Capacity());
}

// Plain storage stands for the global allocation operator: a refused request
// fails as that operator does.
TEST(KsArrayStorage, RefusedPlainStorageIsAnAllocationFailure) {
    struct Huge {
        unsigned char bytes[1 << 20];
    };
    KsSArray<Huge, KsPlainStorage<Huge>> huge;
    // About 2^32 elements of 2^20 bytes come to roughly 2^52 bytes. That still fits a 64-bit size,
    // so there the refusal comes from the allocator and not from an overflow. The array must stay
    // at capacity 0 after the throw.
    EXPECT_THROW(huge.SetCapacity(0xFFFFFFFFu), std::bad_alloc);
    EXPECT_EQ(0u, huge.Capacity());
}

TEST(ZeroAllocator, ZeroedOrKsuMallocException) {
    auto* bytes = static_cast<unsigned char*>(KsZeroAllocate(64));
    for (int i = 0; i < 64; ++i) EXPECT_EQ(0, bytes[i]);
    KsZeroRelease(bytes);
    KsZeroRelease(nullptr);

    // Half the size range is more than a heap can grant, but leaves room for adding a small header
    // without wrapping. The exception reports the requested size as 64 bits.
    const size_t absurd = SIZE_MAX / 2;
    try {
        KsZeroAllocate(absurd);
        FAIL() << "the heap granted " << absurd << " bytes";
    } catch (const KsuMallocException& e) {
        EXPECT_EQ(uint64_t(absurd), e.size);
    }
}

// A request for zero bytes yields a real pointer that has to be released like another, so null can
// keep its meaning of no storage.
TEST(KernelAllocator, EmptyRequestStillGivesStorage) {
    void* storage = ks::platform::GeomAllocate(0);
    EXPECT_NE(nullptr, storage);
    ks::platform::GeomRelease(storage);
}

}  // namespace
