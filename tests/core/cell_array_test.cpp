/*
 * Tests a series that holds one cell per calendar year between a start and an end date. Series
 * builds one from a first year and a list of values, and CellsAre compares its count and cells
 * with the expected ones by index. The tests go from sizing by dates, through combining two series
 * by year or by index, to prorating, growth at rates, storage and conversion to today's dollars.
 * Moving the start shifts the indexes, so cells must then be read from the new first year.
 */
#include "core/cell_array.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "archive_test_util.h"
#include "fake_plan.h"
#include "named_rates_fake.h"
#include "platform/base/clock.h"

namespace {

// The end year follows from the number of values: Series(2005, {1, 2, 3}) runs from January 2005
// to December 2007. With no values the end falls in the year before the start.
CCellA Series(int firstYear, const std::vector<double>& values, int startMonth = 1, int endMonth = 12) {
    const int lastYear = firstYear + static_cast<int>(values.size()) - 1;
    CCellA series(CSDate(firstYear, startMonth), CSDate(lastYear, endMonth));
    int i = 0;
    for (double v : values) series.SetAt(i++, v);
    return series;
}

::testing::AssertionResult CellsAre(const CCellA& series, std::vector<double> expected, double tolerance = 1e-9) {
    // The count comes first because GetAtOrZero reads 0 outside the series: a series too short
    // would otherwise pass wherever zeros are expected.
    if (series.GetCount() != static_cast<int>(expected.size()))
        return ::testing::AssertionFailure() << "count " << series.GetCount() << ", expected " << expected.size();
    for (size_t i = 0; i < expected.size(); ++i) {
        const double found = series.GetAtOrZero(static_cast<int>(i)).Get();
        if (std::abs(found - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "cell " << i << ": expected " << expected[i] << ", found " << found;
    }
    return ::testing::AssertionSuccess();
}

TEST(CellArray, RangeFollowsDates) {
    CCellA series(CSDate(2005, 4), CSDate(2009, 9));
    EXPECT_EQ(series.GetCount(), 5);
    series.SetAt(0, 7.0);
    // Cells stay with their year, not their index: the earlier start moves the 7 from index 0 to
    // 1. A start in 2006 then drops the cells of 2004 and 2005, 6 - 2 = 4.
    series.SetStart(CSDate(2004, 1));
    EXPECT_TRUE(CellsAre(series, {0, 7, 0, 0, 0, 0})) << "a zero cell in front";
    series.SetStart(CSDate(2006, 1));
    EXPECT_EQ(series.GetCount(), 4);
    series.SetEnd(CSDate(2005, 1));
    EXPECT_TRUE(series.IsEmpty()) << "end before start empties";
    EXPECT_TRUE(series.GetStart().IsUnset());
    EXPECT_TRUE(series.GetEnd().IsUnset());
}

// The years of two series lie a fixed number of cells apart only when each
// holds a cell for every calendar year of its two plain dates, no more.
TEST(CellArray, CoversItsYearsOnlyWithACellForEachYearOfItsPlainDates) {
    CCellA series(CSDate(2005, 4), CSDate(2009, 9));
    EXPECT_TRUE(series.CoversItsYears());
    EXPECT_TRUE(CCellA(CSDate(2005, 12), CSDate(2006, 1)).CoversItsYears()) << "two years, two months apart";
    series.SetSize(4);
    EXPECT_FALSE(series.CoversItsYears()) << "a cell short of its end's year";
    series.SetEnd(CSDate(2004, 1));
    EXPECT_FALSE(series.CoversItsYears()) << "emptied: its dates are unset";
    EXPECT_FALSE(CCellA(CSDate(2005, 1), CSDate::EndOfPlan()).CoversItsYears()) << "an event for its end";
}

// A series emptied and sized again, as effects and sums are on every
// recalculation: the dates go with the cells, the buffer stays, and the
// cells come back as zeros; a size it already has keeps the cells.
TEST(CellArray, EmptiedAndSizedAgainInItsOwnBuffer) {
    CCellA series = Series(2005, {1, 2, 3, 4});
    // Kept to compare addresses: this series never holds more than these four cells, so no later
    // size needs a new buffer.
    const CCell* buffer = series.CellData();
    series.Clear();
    EXPECT_TRUE(series.IsEmpty());
    EXPECT_TRUE(series.GetStart().IsUnset());
    EXPECT_TRUE(series.GetEnd().IsUnset());
    series.SetStart(CSDate(2007, 3));
    series.SetEnd(CSDate(2009, 8));
    EXPECT_TRUE(CellsAre(series, {0, 0, 0}));
    EXPECT_EQ(series.CellData(), buffer);
    series.SetAt(1, 5.0);
    series.SetEnd(CSDate(2009, 12));
    EXPECT_TRUE(CellsAre(series, {0, 5, 0})) << "the same size keeps the cells";
    series.SetEnd(CSDate(2010, 1));
    EXPECT_TRUE(CellsAre(series, {0, 5, 0, 0})) << "a longer one adds zeros";
    series.Reset(CSDate(2001, 1), CSDate(2003, 12));
    EXPECT_TRUE(CellsAre(series, {0, 0, 0}));
    EXPECT_EQ(series.CellData(), buffer);
}

TEST(CellArray, ResetIsANewSeriesOfTheRange) {
    struct Case {
        CSDate start;
        CSDate end;
        int count;
        // Tells apart two ways to have no cells: Reset keeps the dates it is given even when the
        // end is in an earlier year, where SetEnd would unset both, but a missing start stays
        // unset.
        bool datesKept;
        const char* why;
    };
    const Case kCases[] = {
        {CSDate(2010, 6), CSDate(2012, 3), 3, true, "three years of zeros"},
        {CSDate(2012, 1), CSDate(2011, 12), 0, true, "an end in an earlier year: no cells, the dates kept"},
        {CSDate(), CSDate(2012, 3), 0, false, "no start: nothing"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        CCellA series = Series(2001, {1, 2, 3, 4, 5});
        series.Reset(c.start, c.end);
        EXPECT_EQ(series.GetCount(), c.count);
        EXPECT_EQ(series.Total(), 0.0);
        EXPECT_EQ(series.GetStart().IsUnset(), !c.datesKept);
        if (c.datesKept) {
            EXPECT_EQ(series.GetStart(), c.start);
            EXPECT_EQ(series.GetEnd(), c.end);
        }
    }
}

TEST(CellArray, ReadsAndWritesOutsideAreHarmless) {
    CCellA series = Series(2005, {1, 2, 3});
    EXPECT_EQ(series.GetAtOrZero(-1), 0.0);
    EXPECT_EQ(series.GetAtOrZero(3), 0.0);
    EXPECT_EQ(series.GetAtDate(CSDate(2006, 7)), 2.0);
    series.SetAt(5, 9.0);
    series.SetAtDate(CSDate(1999, 1), 9.0);
    EXPECT_TRUE(CellsAre(series, {1, 2, 3}));
    EXPECT_TRUE(series.ContainsDate(CSDate(2007, 12)));
    EXPECT_FALSE(series.ContainsDate(CSDate(2008, 1)));
    EXPECT_EQ(series.GetDateOfCell(2), CSDate(2007, 1));
    EXPECT_EQ(series.Total(), 6.0);
}

TEST(CellArray, CombinesOverTheUnionOfRanges) {
    // This series 2008-2015, the other 2005-2010.
    CCellA other = Series(2005, {1, 1, 1, 1, 1, 1});
    CCellA extended = Series(2008, {10, 10, 10, 10, 10, 10, 10, 10});
    // Cells are matched by year. Widened to 2005-2015, the series has eleven cells: three with the
    // other's 1 alone, three shared ones with 10 + 1 = 11, and five left at 10.
    extended.AddSeries(other, CCellA::kExtendRange);
    EXPECT_EQ(extended.GetStart().GetYear(), 2005);
    EXPECT_EQ(extended.GetEnd().GetYear(), 2015);
    EXPECT_TRUE(CellsAre(extended, {1, 1, 1, 11, 11, 11, 10, 10, 10, 10, 10}));

    CCellA kept = Series(2008, {10, 10, 10, 10, 10, 10, 10, 10});
    kept.AddSeries(other, 0);
    EXPECT_TRUE(CellsAre(kept, {11, 11, 11, 10, 10, 10, 10, 10}));

    CCellA empty;
    empty += other;
    EXPECT_TRUE(CellsAre(empty, {1, 1, 1, 1, 1, 1})) << "an empty series takes the other's range";

    CCellA clipped = Series(2005, {5, 1, 5});
    clipped.SubtractClipped(Series(2005, {2, 2, 2}), false);
    EXPECT_TRUE(CellsAre(clipped, {3, 0, 3}));

    CCellA low = Series(2005, {5, 1, 5});
    low.MinWith(Series(2006, {3, 3, 3}));
    EXPECT_TRUE(CellsAre(low, {5, 1, 3}));

    CCellA capped = Series(2005, {5, 1, 5});
    // The first years 2005 and 2010 do not matter here, unlike in MinWith: cell 0 gives min(5, 2)
    // = 2 and cell 1 gives min(1, 2) = 1.
    capped.CapBy(Series(2010, {2, 2}));
    EXPECT_TRUE(CellsAre(capped, {2, 1, 5})) << "by index; cells the cap lacks are kept";
}

// One combination of two series by year. The expected first year stands apart from firstYear
// because widening can move the start back, as from 2009 to 2005.
struct CombineCase {
    const char* why;
    int firstYear;
    std::vector<double> cells;
    int otherFirstYear;
    std::vector<double> otherCells;
    CellOp op;
    int flags;
    int expectedFirstYear;
    std::vector<double> expected;
};

TEST(CellArray, CombinesOnlyTheYearsBothHold) {
    // A year the series gains by widening counts as 0 before the operation, so subtracting 1 there
    // gives -1. PositiveDifference stops at 0, as for 5 - 7. Where this series lies inside the
    // other, the shared years set the index: 2007 is cell 2 of a series from 2005, so 3 x 3 = 9
    // and 3 x 4 = 12.
    const CombineCase cases[] = {
        {"disjoint, kept: nothing changes", 2005, {1, 2, 3}, 2010, {5, 6}, CellOp::Add, 0, 2005, {1, 2, 3}},
        {"disjoint, widened: the gap reads 0",
         2005,
         {1, 2, 3},
         2009,
         {5, 6},
         CellOp::Add,
         CCellA::kExtendRange,
         2005,
         {1, 2, 3, 0, 5, 6}},
        {"disjoint and earlier, widened",
         2009,
         {5, 6},
         2005,
         {1, 2},
         CellOp::Subtract,
         CCellA::kExtendRange,
         2005,
         {-1, -2, 0, 0, 5, 6}},
        {"the other inside this", 2005, {8, 8, 8, 8, 8}, 2006, {2, 4}, CellOp::Divide, 0, 2005, {8, 4, 2, 8, 8}},
        {"this inside the other", 2007, {3, 3}, 2005, {1, 2, 3, 4, 5}, CellOp::Multiply, 0, 2007, {9, 12}},
        {"overlapping the end", 2005, {5, 5, 5}, 2007, {7, 1, 1}, CellOp::PositiveDifference, 0, 2005, {5, 5, 0}},
        {"take leaves every cell", 2005, {5, 6}, 2005, {1, 1}, CellOp::Take, 0, 2005, {5, 6}},
        {"an empty other changes nothing", 2005, {1, 2}, 2003, {}, CellOp::Add, CCellA::kExtendRange, 2005, {1, 2}},
    };
    for (const CombineCase& c : cases) {
        SCOPED_TRACE(c.why);
        CCellA series = Series(c.firstYear, c.cells);
        series.ApplyOperation(Series(c.otherFirstYear, c.otherCells), c.op, c.flags);
        EXPECT_EQ(series.GetStart().GetYear(), c.expectedFirstYear);
        EXPECT_TRUE(CellsAre(series, c.expected));
    }

    CCellA doubled = Series(2005, {1, 2, 3});
    // Source and target are the same cells here, so each must be read before its sum is written
    // over it.
    doubled += doubled;
    EXPECT_TRUE(CellsAre(doubled, {2, 4, 6})) << "a series combined with itself";
}

TEST(CellArray, AddsAtAnIndexOnlyWhenEveryCellFits) {
    // The add is all or nothing: with four cells and two to add, offset 3 would need 3 + 2 = 5, so
    // it is refused and even the cell that would fit stays as it was.
    const struct {
        int offset;
        std::vector<double> other;
        bool added;
        std::vector<double> expected;
        const char* why;
    } cases[] = {
        {1, {10, 20}, true, {1, 12, 23, 4}, "inside"},
        {2, {10, 20}, true, {1, 2, 13, 24}, "up to the last cell"},
        {0, {}, true, {1, 2, 3, 4}, "nothing to add"},
        {3, {10, 20}, false, {1, 2, 3, 4}, "past the last cell"},
        {-1, {10, 20}, false, {1, 2, 3, 4}, "before the first cell"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CCellA series = Series(2005, {1, 2, 3, 4});
        CCellA other;
        for (double v : c.other) other.SetAtGrow(other.GetCount(), v);
        EXPECT_EQ(series.AddAtIndex(other, c.offset), c.added);
        EXPECT_TRUE(CellsAre(series, c.expected));
    }
}

// Runs of every length up to 37 cells at each offset within a step of four:
// every cell gets exactly what the operation gives the two cells alone, to
// the bit, whatever loop, vector width or tail handles it. Signed zeros,
// infinities, NaNs and subnormals included.
TEST(CellArray, CombinesRunsCellByCellToTheBit) {
    const double inf = std::numeric_limits<double>::infinity();
    const double values[] = {
        0.0, -0.0, 1.5, -2.25, 1e308, -1e308, 5e-324, inf, -inf, 0.1, std::numeric_limits<double>::quiet_NaN(), 3.0};
    // Twelve values, picked round and round. The steps of 5 and 7 used below share no factor with
    // 12, so twelve cells in a row meet each value once, in a different order in each series.
    const auto value = [&](int i) { return values[static_cast<size_t>(i) % std::size(values)]; };
    // Compared as bits because == takes -0.0 for 0.0 and finds no NaN equal to itself.
    const auto bits = [](CCell cell) { return std::bit_cast<uint64_t>(cell.Get()); };
    const CellOp ops[] = {CellOp::Add,    CellOp::Subtract, CellOp::Multiply,
                          CellOp::Divide, CellOp::Minimum,  CellOp::PositiveDifference};
    for (CellOp op : ops) {
        for (int n = 0; n <= 37; ++n) {
            for (int offset = 0; offset < 4; ++offset) {
                SCOPED_TRACE(testing::Message()
                             << "op " << static_cast<int>(op) << ", " << n << " cells at " << offset);
                std::vector<double> cells;
                // There are offset cells before the run and two after it, so a loop that starts
                // early or writes past its tail changes a cell that must stay.
                for (int i = 0; i < offset + n + 2; ++i) cells.push_back(value(5 * i));
                std::vector<double> otherCells;
                for (int i = 0; i < n; ++i) otherCells.push_back(value(7 * i + 3));
                // A first year of 2000 + offset puts the other's cell 0 on cell offset of a series
                // from 2000, so combining by year and adding at the index cover the same run.
                const CCellA other = Series(2000 + offset, otherCells);
                std::vector<CCell> expected(cells.begin(), cells.end());
                for (int k = 0; k < n; ++k)
                    expected[static_cast<size_t>(offset + k)] =
                        ApplyCellOp(op, expected[static_cast<size_t>(offset + k)], otherCells[static_cast<size_t>(k)]);

                CCellA combined = Series(2000, cells);
                combined.ApplyOperation(other, op, 0);
                CCellA scaled = Series(2000, cells);
                scaled.ApplyScalar(value(n), op);
                CCellA added = Series(2000, cells);
                EXPECT_TRUE(added.AddAtIndex(other, offset));
                for (size_t i = 0; i < cells.size(); ++i) {
                    const int index = static_cast<int>(i);
                    EXPECT_EQ(bits(combined[index]), bits(expected[i])) << "combined, cell " << i;
                    EXPECT_EQ(bits(scaled[index]), bits(ApplyCellOp(op, cells[i], value(n)))) << "scalar, cell " << i;
                    const CCell sum = index >= offset && index < offset + n
                                          ? CCell(cells[i]) + CCell(otherCells[i - static_cast<size_t>(offset)])
                                          : CCell(cells[i]);
                    EXPECT_EQ(bits(added[index]), bits(sum)) << "added at the index, cell " << i;
                }
            }
        }
    }
}

TEST(CellArray, ScalarsAndNonZeroTest) {
    CCellA series = Series(2005, {1.25, 2.5, -2.5});
    // Rounding comes after the product: 1.25 x 2 = 2.5 goes to 3. ApplyToAll then multiplies
    // without rounding, so 3 becomes 1.5.
    series.ApplyScalar(2.0, CellOp::Multiply, CCellA::kRoundCells);
    EXPECT_TRUE(CellsAre(series, {3, 5, -5}));
    series.ApplyToAll(0.5);
    EXPECT_TRUE(CellsAre(series, {1.5, 2.5, -2.5}));

    CCellA tiny = Series(2005, {0, 1e-7, 0, 1});
    // An unset date leaves that side open. Up to June 2007 the cells are 0, 1e-7 and 0; with the
    // end open, the 1 of 2008 is reached.
    EXPECT_FALSE(tiny.HasNonZeroBetween(CSDate(), CSDate(2007, 6))) << "1e-7 counts as zero";
    EXPECT_TRUE(tiny.HasNonZeroBetween(CSDate(2006, 1), CSDate()));
    EXPECT_FALSE(CCellA().HasNonZeroBetween(CSDate(), CSDate()));
}

TEST(CellArray, ProratesPartialYears) {
    CCellA one = Series(2005, {120}, 4, 9);
    one.ProrateEnds();
    EXPECT_TRUE(CellsAre(one, {60})) << "April-September is 6/12";

    CCellA several = Series(2005, {120, 120, 120}, 10, 3);
    // October 2005 to March 2007 has three months in its first year and three in its last. Between
    // them the two calls scale the last cell once, 120 x 3 / 12 = 30; scaled twice it would read
    // 7.5.
    several.ProrateEnds();
    several.ProrateLastYear();
    EXPECT_TRUE(CellsAre(several, {30, 120, 30}));
    several.ProrateEnds2();
    EXPECT_TRUE(CellsAre(several, {120, 120, 30}));

    EXPECT_EQ(several.MonthsInYear(2005), 3);
    EXPECT_EQ(several.MonthsInYear(2006), 12);
    EXPECT_EQ(several.MonthsInYear(2007), 3);
    EXPECT_EQ(several.PerMonthOfYear(30, 2007), 10.0);
    EXPECT_EQ(several.PerMonthOfYear(30, 2008), 0.0);
}

TEST(CellArray, ScaleBetweenWeightsPartialYears) {
    CCellA same = Series(2005, {120, 120});
    same.ScaleBetween(CSDate(2005, 3), CSDate(2005, 3), 2.0);
    EXPECT_TRUE(CellsAre(same, {120, 120})) << "zero months";

    CCellA inner = Series(2005, {12, 12, 12, 12});
    // The start and end months both count, so July 2006 to June 2007 is six months in each year: 6
    // x 1 x 2 + 6 x 1 = 18. Equal dates, as above, still count as no months.
    inner.ScaleBetween(CSDate(2006, 7), CSDate(2007, 6), 2.0);
    // 2006: six months of 12 get the factor; 2007: six months likewise.
    EXPECT_TRUE(CellsAre(inner, {12, 18, 18, 12}));

    CCellA unchanged = Series(2005, {12});
    unchanged.ScaleBetween(CSDate(2001, 1), CSDate(2004, 1), 3.0);
    EXPECT_TRUE(CellsAre(unchanged, {12}));
}

TEST(CellArray, SetBetweenCopiesAClampedRange) {
    const CCellA source = Series(2005, {1, 2, 3, 4, 5});
    CCellA part;
    // The end is drawn in to the source's own, December 2009, while the start keeps its month; the
    // values 2 to 5 are halved.
    part.SetBetween(source, CCell(0.5), CSDate(2006, 5), CSDate(2020, 1));
    EXPECT_EQ(part.GetStart(), CSDate(2006, 5));
    EXPECT_EQ(part.GetEnd(), CSDate(2009, 12));
    EXPECT_TRUE(CellsAre(part, {1, 1.5, 2, 2.5}));
}

// Copied by index over the series' own range, its dates kept; cells past the
// source's ends are zero.
TEST(CellArray, SetScaledCellsReadsTheSourceByIndex) {
    const CCellA source = Series(2005, {1, 2, 3, 4, 5});
    CCellA part(CSDate(2007, 3), CSDate(2010, 6));
    // Cell i takes source cell i + 2, halved: 3 x 0.5 = 1.5 comes first, and the last asks for
    // index 5, which the source lacks.
    part.SetScaledCells(source, 2, CCell(0.5));
    EXPECT_EQ(part.GetStart(), CSDate(2007, 3));
    EXPECT_TRUE(CellsAre(part, {1.5, 2, 2.5, 0}));
    part.SetScaledCells(source, -1, CCell(1.0));
    EXPECT_TRUE(CellsAre(part, {0, 1, 2, 3}));
}

TEST(CellArray, GrowthFills) {
    const RateSpec tenPercent = RateSpec::FixedThousandths(100);
    // An unset period end lets its rate run to the end of the series.
    const CSDate noEnd;
    CCellA plain(CSDate(2005, 1), CSDate(2008, 12));
    plain.FillGrowing(100, 1, &tenPercent, &noEnd);
    EXPECT_TRUE(CellsAre(plain, {100, 110, 121, 133.1}));

    const RateSpec fourPercent = RateSpec::FixedThousandths(40);
    CCellA stepped(CSDate(2005, 1), CSDate(2008, 12));
    // Growth goes on unrounded beneath the steps of 10: 104 and 108.16 show as 100, and 112.4864
    // shows as 110. Growing from the stepped value instead would never leave 100, as 104 falls
    // back each time.
    stepped.FillGrowing(100, 1, &fourPercent, &noEnd, 10, 0, 0);
    EXPECT_TRUE(CellsAre(stepped, {100, 100, 100, 110}));

    const RateSpec zero = RateSpec::FixedThousandths(0);
    CCellA flat(CSDate(2005, 1), CSDate(2007, 12));
    flat.FillGrowing(42, 1, &zero, &noEnd);
    EXPECT_TRUE(CellsAre(flat, {42, 42, 42}));

    const RateSpec twoRates[] = {RateSpec::FixedThousandths(100), RateSpec::FixedThousandths(0)};
    const CSDate periodEnds[] = {CSDate(2006, 12), CSDate()};
    CCellA periods(CSDate(2005, 1), CSDate(2008, 12));
    // A rate raises the years up to its period's end: 2006 still gets 10%, 2007 and 2008 get 0%.
    // The first cell is the base amount and is not raised.
    periods.FillGrowing(100, 2, twoRates, periodEnds);
    EXPECT_TRUE(CellsAre(periods, {100, 110, 110, 110}));

    CCellA grown = Series(2005, {100, 100});
    // Growth counts calendar years from 2004, whatever the month: one year of 10% for 2005, two
    // for 2006.
    grown.GrowFromDate(CSDate(2004, 6), 0.1);
    EXPECT_TRUE(CellsAre(grown, {110, 121}));

    CCellA indexed = Series(2005, {100, 100, 100, 100});
    const RateSpec indexRates[] = {RateSpec::FixedThousandths(100), RateSpec::FixedThousandths(200)};
    // The second rate starts afresh at the switch instead of building on the first: 2007 is 100 x
    // 1.2 = 120, not 110 x 1.2 = 132, and 2008 is 100 x 1.44.
    indexed.IndexTwoRates(indexRates, CSDate(2007, 1), 0.0, 0.0);
    EXPECT_TRUE(CellsAre(indexed, {100, 110, 120, 144}));

    CCellA oneRate = Series(2005, {100, 100, 100});
    const RateSpec sameRates[] = {RateSpec::FixedThousandths(100), RateSpec::FixedThousandths(100)};
    oneRate.IndexTwoRates(sameRates, CSDate(), 0.0, 0.0);
    EXPECT_TRUE(CellsAre(oneRate, {100, 110, 121})) << "no switch date: the first rate throughout";
}

TEST(CellArray, StoresCountAndCellsOnly) {
    CCellA series = Series(2005, {1.5, -2});
    CCellA loaded;
    // The archive carries no dates, so they have to be set again after a load; the copy
    // constructor below keeps them.
    EXPECT_TRUE(RoundTrips(series, loaded));
    EXPECT_TRUE(CellsAre(loaded, {1.5, -2}));
    EXPECT_TRUE(loaded.GetStart().IsUnset()) << "dates are the owner's";

    CCellA copy(series);
    EXPECT_TRUE(CellsAre(copy, {1.5, -2}));
    EXPECT_EQ(copy.GetEnd(), series.GetEnd());
    const std::unique_ptr<CModelObj> clone = series.Clone();
    ASSERT_TRUE(clone->IsKindOf(RUNTIME_CLASS(CCellA)));
    EXPECT_TRUE(CellsAre(static_cast<CCellA&>(*clone), {1.5, -2}));
}

}  // namespace

TEST(CellArray, ConvertsToTodaysDollarsAtInflation) {
    ScopedFixedTime now({2026, 6, 15});
    FakeNamedRates rates;
    // At 10% a year from 2026, the 1331 of 2027 is 1331 / 1.1 = 1210 and the 605 of 2028 is 605 /
    // 1.21 = 500.
    rates.m_rates[0].second = 0.10;
    FakePlan plan(nullptr, &rates);
    // Declared after the plan and the rates, so it is destroyed before either of them.
    ScopedCurrentPlan current(&plan);

    CCellA series = Series(2025, {1000, 1100, 1331, 605});
    EXPECT_NEAR(series.TodaysValueAt(0).Get(), 1100, 1e-9) << "an earlier year grows";
    EXPECT_NEAR(series.TodaysValueAt(2).Get(), 1210, 1e-9) << "a later year is discounted";
    EXPECT_EQ(series.TodaysValueAt(4).Get(), 0) << "outside the series";
    EXPECT_NEAR(series.TodaysValueAtDate(CSDate(2027, 3)).Get(), 1210, 1e-9);
    EXPECT_EQ(series.TodaysValueAtDate(CSDate(2030, 1)).Get(), 0);

    series.ToTodaysDollars();
    EXPECT_TRUE(CellsAre(series, {1100, 1100, 1210, 500})) << "each cell from its own year, rounded";
}
