// SPDX-License-Identifier: MIT
// The engine's containers: the growable vector and the two-level code table.
#include <gtest/gtest.h>

#include "glyph/ft_char_to_glyph_index_map.h"
#include "glyph/ft_kerning_cache.h"
#include "glyph/ft_vector.h"

using namespace ks::glyph;
using ks::ft::FTPoint;

namespace {

TEST(FTVectorTest, GrowsTo256ThenDoubles) {
    struct Case {
        int appended;
        uint64_t capacity;
    };
    // The cases sit on both sides of each step: 256 elements still fit the first block, the 257th
    // doubles it to 512, the 513th to 1024 and the 1025th to 2048.
    const Case cases[] = {{0, 0}, {1, 256}, {256, 256}, {257, 512}, {513, 1024}, {1025, 2048}};
    for (const Case& c : cases) {
        FTVector<int> v;
        for (int i = 0; i < c.appended; ++i) v.push_back(i * 3);
        EXPECT_EQ(v.capacity(), c.capacity) << c.appended << " appended";
        ASSERT_EQ(v.size(), uint64_t(c.appended));
        // Distinct values show that each element keeps its place when the storage moves.
        for (int i = 0; i < c.appended; ++i) ASSERT_EQ(v[i], i * 3) << "element " << i;
    }
}

TEST(FTVectorTest, ReserveFollowsTheSameRule) {
    struct Case {
        uint64_t request;
        uint64_t capacity;
    };
    // A request is rounded up along the same steps and not taken literally: 1500 passes 256, 512
    // and 1024 and ends at 2048. A request for 0 allocates nothing.
    const Case cases[] = {{0, 0}, {1, 256}, {16, 256}, {256, 256}, {300, 512}, {1500, 2048}};
    for (const Case& c : cases) {
        FTVector<int> v;
        v.reserve(c.request);
        EXPECT_EQ(v.capacity(), c.capacity) << "reserve " << c.request;
    }
}

TEST(FTVectorTest, ShrinkKeepsTheElementsInExactStorage) {
    FTVector<double> v;
    // 300 appended elements leave a capacity of 512, so the shrink has 212 places to give back.
    for (int i = 0; i < 300; ++i) v.push_back(i + 0.5);
    v.shrink_to_fit();
    EXPECT_EQ(v.capacity(), 300u);
    EXPECT_EQ(v[0], 0.5);
    EXPECT_EQ(v.back(), 299.5);
    v.push_back(7);  // grows again by doubling
    // Doubling starts from the current capacity, here 300, so capacities need not be powers of two
    // after a shrink.
    EXPECT_EQ(v.capacity(), 600u);
    EXPECT_EQ(v.back(), 7);

    FTVector<double> empty;
    // Shrinking an empty vector must leave it able to grow: doubling a capacity of 0 would stay at
    // 0, so the next append starts again at 256.
    empty.shrink_to_fit();
    EXPECT_EQ(empty.capacity(), 0u);
    empty.push_back(1);
    EXPECT_EQ(empty.capacity(), 256u);
}

TEST(FTCharToGlyphIndexMapTest, FindsWhatWasInsertedAndZeroElsewhere) {
    FTCharToGlyphIndexMap map;
    EXPECT_EQ(map.Find(65), 0u);  // no table yet
    // The codes include the lowest and highest of the 16-bit range and the neighbours 255 and 256.
    // The last entry stores a 0 on purpose, for the Lookup check below.
    const struct {
        uint32_t code, value;
    } inserted[] = {{0, 11}, {255, 12}, {256, 13}, {0x4E2D, 14}, {0xFFFF, 15}, {300, 0}};
    for (auto e : inserted) map.Insert(e.code, e.value);
    for (auto e : inserted) EXPECT_EQ(map.Find(e.code), e.value) << "code " << e.code;

    // Neighbours in an existing block and codes in blocks never touched.
    for (uint32_t code : {1u, 254u, 257u, 0x4E2Cu, 0xFFFEu, 0x1234u}) EXPECT_EQ(map.Find(code), 0u);
    // A stored 0 differs from an absent entry only for Lookup.
    EXPECT_EQ(map.Lookup(300), 0u);
    // Code 301 was never stored. Find would answer 0 for it as for 300, so a caller that must know
    // whether a code was already resolved has to use Lookup.
    EXPECT_EQ(map.Lookup(301), FTCharToGlyphIndexMap::kAbsent);

    map.Insert(256, 99);  // replaces
    EXPECT_EQ(map.Find(256), 99u);
}

TEST(FTCharToGlyphIndexMapTest, CodesBeyondSixteenBitsStayOutside) {
    FTCharToGlyphIndexMap map;
    // Cut to 16 bits, 0x10000 would become code 0 and 0x1F600 would become 0xF600. Inserting them
    // must change neither entry.
    map.Insert(0x10000, 5);
    map.Insert(0x1F600, 6);
    EXPECT_EQ(map.Find(0x10000), 0u);
    EXPECT_EQ(map.Find(0x1F600), 0u);
    EXPECT_EQ(map.Find(0), 0u);  // nor did they land on a low code
    EXPECT_EQ(map.Lookup(0x1F600 & 0xFFFF), FTCharToGlyphIndexMap::kAbsent);
}

TEST(FTKerningCacheTest, KeepsEveryPairThroughGrowth) {
    FTKerningCache cache;
    FTPoint found(9, 9, 9);
    EXPECT_FALSE(cache.Find('A', 'V', found));
    // A miss leaves the output point as it was, so callers must go by the returned flag.
    EXPECT_EQ(found, FTPoint(9, 9, 9));

    // Far more pairs than the first table holds, the extreme codes included.
    auto kerningOf = [](unsigned a, unsigned b) { return FTPoint(-double(a % 7) / 4, double(b % 3) / 8, 0); };
    std::vector<std::pair<unsigned, unsigned>> pairs = {{0, 0}, {0xFFFF, 0xFFFF}, {0xFFFF, 0}, {0, 0xFFFF}};
    // 64 first codes times 32 second codes, plus the four extreme pairs, make 2052 distinct pairs,
    // which is why Count can be compared with the list's size.
    for (unsigned a = 0x20; a < 0x60; ++a)
        for (unsigned b = 0x20; b < 0x40; ++b) pairs.push_back({a, b});
    for (auto [a, b] : pairs) cache.Store(a, b, kerningOf(a, b));
    EXPECT_EQ(cache.Count(), pairs.size());
    for (auto [a, b] : pairs) {
        ASSERT_TRUE(cache.Find(a, b, found)) << a << "," << b;
        // Exact comparison works because quarters and eighths have exact binary forms: the pair
        // 0x41, 0x20 gives -0.5 and 0.25.
        ASSERT_EQ(found, kerningOf(a, b)) << a << "," << b;
    }
    // Pairs never stored, also with the codes swapped.
    for (auto [a, b] :
         std::vector<std::pair<unsigned, unsigned>>{{0x40, 0x50}, {0x21, 0x61}, {1, 0}, {0xFFFE, 0xFFFF}})
        EXPECT_FALSE(cache.Find(a, b, found)) << a << "," << b;
}

}  // namespace
