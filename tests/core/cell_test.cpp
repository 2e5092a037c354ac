/*
 * Checks the value type of a single amount: rounding, arithmetic, ordering, counting of decimals
 * and its stored bytes. Comparisons are exact, so the expected values are ones a double gives to
 * the bit, and rounding is tried in place, as a copy and as a free function, which must agree.
 */
#include "core/cell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <compare>
#include <type_traits>

#include "archive_test_util.h"

namespace {

// A virtual method or a second data member would stop the build here.
static_assert(sizeof(CCell) == 8 && std::is_trivially_copyable_v<CCell>);

struct RoundCase {
    double in;
    double out;
    const char* why;
};

const RoundCase kRound[] = {
    {2.5, 3.0, "half up away from zero"},
    {-2.5, -3.0, "half down away from zero"},
    {2.4999, 2.0, "below half"},
    {-0.4, 0.0, "negative zero equals zero"},
    {1e6 + 0.5, 1e6 + 1.0, "large amount"},
    {0.49999999999999994, 0.0, "just below half, where adding 0.5 rounds up inexactly"},
    {-0.49999999999999994, 0.0, "just above minus half"},
};

TEST(Cell, RoundsHalvesAwayFromZero) {
    for (const auto& c : kRound) {
        SCOPED_TRACE(c.why);
        CCell cell(c.in);
        cell.Round();
        EXPECT_EQ(cell, c.out);
        EXPECT_EQ(CCell(c.in).Rounded(), c.out);
        EXPECT_EQ(RoundToNearest(c.in), c.out);
    }
}

TEST(Cell, ArithmeticAndExactComparison) {
    CCell a(10.0);
    EXPECT_EQ(a + 2.5, 12.5);
    EXPECT_EQ(2.0 * a, 20.0);
    EXPECT_EQ(-a, -10.0);
    EXPECT_EQ(a += 1.0, 11.0);
    EXPECT_EQ(a /= 2.0, 5.5);
    EXPECT_TRUE(std::isinf((CCell(1.0) / 0.0).Get())) << "IEEE division";
    EXPECT_NE(CCell(0.1 + 0.2), 0.3) << "no tolerance";
    EXPECT_TRUE(CCell(0.5).IsBelow(0.75f));
    EXPECT_EQ(CCell(int32_t{-7}), -7.0);
    CCell u;
    // 4000000000 is above the largest int32_t, 2147483647; taken through a signed 32-bit value it
    // would come out as -294967296.
    u.AssignUnsigned(4000000000u);
    EXPECT_EQ(u, 4e9);
}

// The orderings are written out beside <=>: each must answer as <=> does,
// NaN (unordered: every ordering false) included.
TEST(Cell, OrderingsAgreeWithThreeWayComparison) {
    const double nan = std::nan("");
    const double pairs[][2] = {{1.0, 2.0}, {2.0, 2.0}, {2.0, 1.0}, {-0.0, 0.0}, {nan, 1.0}, {1.0, nan}, {nan, nan}};
    for (const auto& [x, y] : pairs) {
        SCOPED_TRACE(testing::Message() << x << " vs " << y);
        const CCell a(x);
        const CCell b(y);
        const std::partial_ordering order = a <=> b;
        EXPECT_EQ(a < b, order < 0);
        EXPECT_EQ(a <= b, order <= 0);
        EXPECT_EQ(a > b, order > 0);
        EXPECT_EQ(a >= b, order >= 0);
        EXPECT_EQ(a > y, order > 0) << "a double operand converts";
    }
}

TEST(Cell, Decimals) {
    // True from the given number of decimals on, not just above it: 10.5 has one decimal and
    // answers true for 1, while 10.25 has two and answers false for 3.
    EXPECT_TRUE(CCell(10.5).HasMoreDecimalsThan(1));
    EXPECT_FALSE(CCell(10.0).HasMoreDecimalsThan(1));
    EXPECT_TRUE(CCell(10.125).HasMoreDecimalsThan(3));
    EXPECT_FALSE(CCell(10.25).HasMoreDecimalsThan(3));
    EXPECT_FALSE(CCell(0.29).HasMoreDecimalsThan(3)) << "0.29 x 100 is 28.999999999999996 in binary";
    EXPECT_FALSE(CCell(-1234567.89).HasMoreDecimalsThan(3));
    EXPECT_TRUE(CCell(1234567.891).HasMoreDecimalsThan(3));
    EXPECT_TRUE(CCell(0.001).HasMoreDecimalsThan(3));
}

TEST(Cell, StoredAsEightBytes) {
    const Bytes bytes = StoreBytes([](CArchive& ar) { ar << CCell(1.0); });
    // 1.0 is 0x3FF0000000000000 as a double, written with its lowest byte first.
    EXPECT_TRUE(SameBytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, bytes));
    CCell loaded;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> loaded; });
    EXPECT_EQ(loaded, 1.0);
}

}  // namespace
