/*
 * Checks that figures handed out through a CYearlyFigures object equal those worked out without
 * it. The expected series come from calls with nullptr, or with figures that are not open, and the
 * same requests are then repeated between Open and Close. Opens nest: what is read inside the
 * outermost pair stays as first read even when the definition is edited, and the edit shows once
 * that pair has closed. SameSeries compares whole series, while FigureForYear and FiguresForYears
 * are checked value by value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/growth_rate.h"
#include "core/indexed_amount.h"
#include "core/linear_schedule.h"
#include "core/predefined_then_indexed_amount.h"
#include "tax/yearly_figures.h"

namespace yearly_figures_test {

// 1,000 as of January 2026, growing 10 % a year: 1,100 in 2027, 1,210 in 2028.
CIndexedAmt Growing(double amount) { return CIndexedAmt(amount, CSDate(2026, 1), RateSpec::Fixed(0.10), 0.0, 0.0); }

::testing::AssertionResult SameSeries(const CCellA& expected, const CCellA& found) {
    // The ranges and counts must agree before the loop below can index both series with one
    // counter.
    if (expected.GetStart() != found.GetStart() || expected.GetEnd() != found.GetEnd() ||
        expected.GetCount() != found.GetCount())
        return ::testing::AssertionFailure()
               << "ranges differ: " << expected.GetCount() << " against " << found.GetCount() << " cells";
    // Cells are compared exactly, with no tolerance, because a kept figure has to be identical to
    // the one worked out alone.
    for (int i = 0; i < expected.GetCount(); ++i)
        if (expected[i] != found[i])
            return ::testing::AssertionFailure()
                   << "cell " << i << ": expected " << expected[i].Get() << ", found " << found[i].Get();
    return ::testing::AssertionSuccess();
}

struct RangeCase {
    CSDate start;
    CSDate end;
    const char* why;
};
// The order matters: the third range repeats the first after a different one was asked, so it
// checks a series that is handed out again.
const RangeCase kRanges[] = {
    {CSDate(2026, 1), CSDate(2028, 12), "three years"},
    {CSDate(2027, 6), CSDate(2028, 1), "a range starting within a year"},
    {CSDate(2026, 1), CSDate(2028, 12), "the first range asked again"},
    {CSDate(2028, 1), CSDate(2026, 1), "no years: the series keeps its dates as a new one does"},
    {CSDate(), CSDate(2026, 1), "no start"},
};

TEST(YearlyFigures, OpenFiguresHandOutTheFiguresFilledWithoutThem) {
    const CIndexedAmt definition = Growing(1000.0);
    std::vector<CCellA> alone;
    std::vector<CCellA> filledAlone;
    CYearlyFigures figures;
    // The expected results are collected before Open, one list for each of the two ways to ask,
    // and share their index with kRanges.
    for (const RangeCase& c : kRanges) {
        alone.push_back(FigureSeries(nullptr, definition, c.start, c.end));
        filledAlone.emplace_back();
        FillFigureSeries(&figures, definition, c.start, c.end, filledAlone.back());
    }
    figures.Open();
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        SCOPED_TRACE(kRanges[i].why);
        EXPECT_TRUE(SameSeries(alone[i], FigureSeries(&figures, definition, kRanges[i].start, kRanges[i].end)));
        // The series passed in already has dates of its own, from 2000 to 2001. Its counterpart
        // was filled from a new series, so anything left over here would show as a difference,
        // even for the ranges without years.
        CCellA filled(CSDate(2000, 1), CSDate(2001, 1));
        FillFigureSeries(&figures, definition, kRanges[i].start, kRanges[i].end, filled);
        EXPECT_TRUE(SameSeries(filledAlone[i], filled));
    }
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2028).Get(), 1210.0);
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2026).Get(), 1000.0) << "a year before the first asked";
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2027).Get(), 1100.0) << "a year between";
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2028).Get(), 1210.0) << "asked again";
    figures.Close();
}

TEST(YearlyFigures, AnEditedDefinitionIsSeenOnceTheOutermostOpenCloses) {
    CIndexedAmt definition = Growing(1000.0);
    CYearlyFigures figures;
    // Gives the cell of 2026, the year of the amount itself, so no growth is applied and the
    // result is the plain 1,000 or 2,000.
    const auto first = [&] { return FigureSeries(&figures, definition, CSDate(2026, 1), CSDate(2026, 12))[0].Get(); };
    figures.Open();
    EXPECT_DOUBLE_EQ(first(), 1000.0);
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2027).Get(), 1100.0);
    // This second open is nested, so two closes are needed before the edit below is seen.
    figures.Open();
    // While open a definition stays as it was first read.
    definition.SetAmount(2000.0);
    EXPECT_DOUBLE_EQ(first(), 1000.0);
    figures.Close();
    EXPECT_DOUBLE_EQ(first(), 1000.0) << "an inner close keeps the outer open's figures";
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2027).Get(), 1100.0);
    figures.Close();
    // The outermost close has dropped the old figures: 2026 gives the new 2,000, and 2027 gives
    // 2,000 x 1.10 = 2,200.
    EXPECT_DOUBLE_EQ(first(), 2000.0);
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2027).Get(), 2200.0);
    figures.Open();
    EXPECT_DOUBLE_EQ(first(), 2000.0) << "opened again, they start empty";
    EXPECT_DOUBLE_EQ(FigureForYear(&figures, definition, 2027).Get(), 2200.0);
    figures.Close();
}

// Each plan keeps its own figures: another plan's open figures keep nothing
// for this one.
TEST(YearlyFigures, EachFiguresKeepTheirOwn) {
    CIndexedAmt definition = Growing(1000.0);
    CYearlyFigures mine;
    CYearlyFigures theirs;
    const auto first = [&](CYearlyFigures& figures) {
        return FigureSeries(&figures, definition, CSDate(2026, 1), CSDate(2026, 12))[0].Get();
    };
    mine.Open();
    theirs.Open();
    EXPECT_DOUBLE_EQ(first(mine), 1000.0);
    definition.SetAmount(2000.0);
    // These figures were opened before the edit but are first asked after it, so they read 2,000.
    // The first request fixes a figure, not the call to Open.
    EXPECT_DOUBLE_EQ(first(theirs), 2000.0) << "not the figure the other figures keep";
    EXPECT_DOUBLE_EQ(first(mine), 1000.0);
    theirs.Close();
    mine.Close();
}

// A kept series handed out stays valid, with its cells, while the figures
// keep many more.
TEST(YearlyFigures, AKeptSeriesHandedOutOutlivesTheNextOnes) {
    const CIndexedAmt definition = Growing(1000.0);
    const CCellA alone = FigureSeries(nullptr, definition, CSDate(2026, 1), CSDate(2028, 12));
    CYearlyFigures figures;
    figures.Open();
    CCellA buffer;
    // The result is held by reference, so it points at the kept series itself, and the buffer is
    // left untouched.
    const CCellA& first = KeptOrFilledFigureSeries(&figures, definition, CSDate(2026, 1), CSDate(2028, 12), buffer);
    CCellA other;
    // Asks for 70 further ranges, ending in 2030 to 2099. If keeping them moved the earlier series
    // in memory, the reference above would dangle.
    for (int year = 2030; year < 2100; ++year)
        KeptOrFilledFigureSeries(&figures, definition, CSDate(2026, 1), CSDate(year, 1), other);
    EXPECT_TRUE(SameSeries(alone, first));
    EXPECT_TRUE(buffer.IsEmpty()) << "a kept series is not copied";
    figures.Close();
}

// The runs of years open figures keep grow before, after and past a gap:
// each year asked for is the value worked out alone, as it is without them.
TEST(YearlyFigures, RunsOfYearsEqualTheYearsWorkedOutAlone) {
    CPredefinedThenIndexedAmt definition(1000.0, CSDate(2030, 1), RateSpec::Fixed(0.031), 0.0, 0.0);
    definition.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(2024, 1), 900.0, 13.7));
    // The order builds up the kept years piece by piece: 2028 to 2030, then 2025 and 2026 with
    // 2027 missing between, then 2029 to 2034 overlapping the first run, 2040 and 2041 past a gap,
    // 2020 before everything, and at last 2026 to 2045, which spans kept years and gaps alike.
    const struct {
        int first;
        int count;
    } runs[] = {{2028, 3}, {2025, 2}, {2029, 6}, {2040, 2}, {2020, 1}, {2026, 20}};
    CYearlyFigures figures;
    const auto check = [&](const char* why) {
        for (const auto& run : runs) {
            std::vector<CCell> values(static_cast<size_t>(run.count));
            FiguresForYears(&figures, definition, run.first, values);
            for (int k = 0; k < run.count; ++k) {
                SCOPED_TRACE(::testing::Message() << why << ", " << run.first + k);
                EXPECT_EQ(values[static_cast<size_t>(k)].Get(), definition.ValueOfYear(run.first + k).Get());
                // The single year is asked after its run and must give the very same value, so
                // both ways of asking have to agree to the last bit.
                EXPECT_EQ(FigureForYear(&figures, definition, run.first + k).Get(),
                          values[static_cast<size_t>(k)].Get());
            }
        }
    };
    // The same checks run first without Open, which shows that the figures also answer correctly
    // while they keep nothing.
    check("not open");
    figures.Open();
    check("kept");
    figures.Close();
}

}  // namespace yearly_figures_test
