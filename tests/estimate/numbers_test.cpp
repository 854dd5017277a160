// SPDX-License-Identifier: MIT
// Numbers of the data font file: integers as the C wide conversion reads
// them on a 32-bit long, decimals with the point.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "estimate/number_text.h"

using namespace ks::estimate;

namespace {

// Checks how number text is turned into values: leading blanks are skipped, text after the number
// is ignored, and input without a number gives 0. Each table is run row by row through one parse
// function.
struct IntegerCase {
    const char16_t* text;
    int32_t value;
};

// Values past either end stop at the 32-bit limit, and a blank between sign and digits gives 0.
const IntegerCase kIntegerCases[] = {
    {u"12", 12},
    {u"  -7x", -7},
    {u"+3;", 3},
    {u"\t 25", 25},
    {u"abc", 0},
    {u"", 0},
    {u"- 4", 0},
    {u"2147483647", std::numeric_limits<int32_t>::max()},
    {u"99999999999", std::numeric_limits<int32_t>::max()},
    {u"-2147483648", std::numeric_limits<int32_t>::min()},
    {u"-99999999999", std::numeric_limits<int32_t>::min()},
};

TEST(EstimateNumbersTest, Integers) {
    for (const IntegerCase& c : kIntegerCases) EXPECT_EQ(c.value, ParseInteger(c.text)) << c.value;
}

struct DecimalCase {
    const char16_t* text;
    float value;
};

// Unlike integers, a decimal too large for a float gives 0: 1e39 lies above the float limit of
// about 3.4e38.
const DecimalCase kDecimalCases[] = {
    {u"0.5", 0.5f},   {u" 1.25e1", 12.5f}, {u"+2", 2},  {u"-0.25", -0.25f}, {u".75", 0.75f}, {u"3,5", 3},
    {u"7 apples", 7}, {u",5", 0},          {u"--1", 0}, {u"+-1", 0},        {u"", 0},        {u"1e999", 0},
    {u"-1e999", 0},   {u"1e39", 0},        {u"inf", 0}, {u"nan", 0},        {u"1e-50", 0},
};

TEST(EstimateNumbersTest, Decimals) {
    for (const DecimalCase& c : kDecimalCases) EXPECT_FLOAT_EQ(c.value, ParseDecimal(c.text)) << c.value;
}

}  // namespace
