#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/indexed_amount.h"
#include "core/numb_fct.h"
#include "core/predefined_then_indexed_amount.h"
#include "core/rate_spec.h"
#include "tax/yearly_figures.h"

namespace yearly_figures_test {

// 1,000 as of January 2026, growing 10 % a year: 1,100 in 2027, 1,210 in 2028.
CIndexedAmt Growing(double amount) { return CIndexedAmt(amount, CSDate(2026, 1), RateSpec::Fixed(0.10), 0.0, 0.0); }

::testing::AssertionResult SameSeries(const CCellA& expected, const CCellA& found) {
    if (expected.GetStart() != found.GetStart() || expected.GetEnd() != found.GetEnd() ||
        expected.GetCount() != found.GetCount())
        return ::testing::AssertionFailure()
               << "ranges differ: " << expected.GetCount() << " against " << found.GetCount() << " cells";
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
const RangeCase kRanges[] = {
    {CSDate(2026, 1), CSDate(2028, 12), "three years"},
    {CSDate(2027, 6), CSDate(2028, 1), "a range starting within a year"},
    {CSDate(2026, 1), CSDate(2028, 12), "the first range asked again"},
    {CSDate(2028, 1), CSDate(2026, 1), "no years: the series keeps its dates as a new one does"},
    {CSDate(), CSDate(2026, 1), "no start"},
};

TEST(YearlyFigures, AScopeHandsOutTheFiguresFilledWithoutOne) {
    const CIndexedAmt definition = Growing(1000.0);
    std::vector<CCellA> alone;
    std::vector<CCellA> filledAlone;
    for (const RangeCase& c : kRanges) {
        alone.push_back(FigureSeries(definition, c.start, c.end));
        filledAlone.emplace_back();
        FillFigureSeries(definition, c.start, c.end, filledAlone.back());
    }
    const ScopedYearlyFigures scope;
    for (size_t i = 0; i < std::size(kRanges); ++i) {
        SCOPED_TRACE(kRanges[i].why);
        EXPECT_TRUE(SameSeries(alone[i], FigureSeries(definition, kRanges[i].start, kRanges[i].end)));
        CCellA filled(CSDate(2000, 1), CSDate(2001, 1));
        FillFigureSeries(definition, kRanges[i].start, kRanges[i].end, filled);
        EXPECT_TRUE(SameSeries(filledAlone[i], filled));
    }
    EXPECT_DOUBLE_EQ(FigureForYear(definition, 2028).Get(), 1210.0);
    EXPECT_DOUBLE_EQ(FigureForYear(definition, 2026).Get(), 1000.0) << "a year before the first asked";
    EXPECT_DOUBLE_EQ(FigureForYear(definition, 2027).Get(), 1100.0) << "a year between";
    EXPECT_DOUBLE_EQ(FigureForYear(definition, 2028).Get(), 1210.0) << "asked again";
}

TEST(YearlyFigures, AnEditedDefinitionIsSeenOnceTheOutermostScopeEnds) {
    CIndexedAmt definition = Growing(1000.0);
    const auto first = [&] { return FigureSeries(definition, CSDate(2026, 1), CSDate(2026, 12))[0].Get(); };
    {
        const ScopedYearlyFigures outer;
        EXPECT_DOUBLE_EQ(first(), 1000.0);
        EXPECT_DOUBLE_EQ(FigureForYear(definition, 2027).Get(), 1100.0);
        {
            const ScopedYearlyFigures inner;
            // Within a scope a definition stays as it was first read.
            definition.SetAmount(2000.0);
            EXPECT_DOUBLE_EQ(first(), 1000.0);
        }
        EXPECT_DOUBLE_EQ(first(), 1000.0) << "an inner scope's end keeps the outer one's figures";
        EXPECT_DOUBLE_EQ(FigureForYear(definition, 2027).Get(), 1100.0);
    }
    EXPECT_DOUBLE_EQ(first(), 2000.0);
    EXPECT_DOUBLE_EQ(FigureForYear(definition, 2027).Get(), 2200.0);
    const ScopedYearlyFigures next;
    EXPECT_DOUBLE_EQ(first(), 2000.0) << "a new scope starts empty";
    EXPECT_DOUBLE_EQ(FigureForYear(definition, 2027).Get(), 2200.0);
}

// A kept series handed out stays valid, with its cells, while the scope keeps
// many more.
TEST(YearlyFigures, AKeptSeriesHandedOutOutlivesTheNextOnes) {
    const CIndexedAmt definition = Growing(1000.0);
    const CCellA alone = FigureSeries(definition, CSDate(2026, 1), CSDate(2028, 12));
    const ScopedYearlyFigures scope;
    CCellA buffer;
    const CCellA& first = KeptOrFilledFigureSeries(definition, CSDate(2026, 1), CSDate(2028, 12), buffer);
    CCellA other;
    for (int year = 2030; year < 2100; ++year)
        KeptOrFilledFigureSeries(definition, CSDate(2026, 1), CSDate(year, 1), other);
    EXPECT_TRUE(SameSeries(alone, first));
    EXPECT_TRUE(buffer.IsEmpty()) << "a kept series is not copied";
}

// The runs of years a scope keeps grow before, after and past a gap: each
// year asked for is the value worked out alone, as it is without a scope.
TEST(YearlyFigures, RunsOfYearsEqualTheYearsWorkedOutAlone) {
    CPredefinedThenIndexedAmt definition(1000.0, CSDate(2030, 1), RateSpec::Fixed(0.031), 0.0, 0.0);
    definition.GetPredefinedValues().Add(std::make_unique<CNumbFct>(CSDate(2024, 1), 900.0, 13.7));
    const struct {
        int first;
        int count;
    } runs[] = {{2028, 3}, {2025, 2}, {2029, 6}, {2040, 2}, {2020, 1}, {2026, 20}};
    const auto check = [&](const char* why) {
        for (const auto& run : runs) {
            std::vector<CCell> values(static_cast<size_t>(run.count));
            FiguresForYears(definition, run.first, values);
            for (int k = 0; k < run.count; ++k) {
                SCOPED_TRACE(::testing::Message() << why << ", " << run.first + k);
                EXPECT_EQ(values[static_cast<size_t>(k)].Get(), definition.ValueOfYear(run.first + k).Get());
                EXPECT_EQ(FigureForYear(definition, run.first + k).Get(), values[static_cast<size_t>(k)].Get());
            }
        }
    };
    check("without a scope");
    const ScopedYearlyFigures scope;
    check("kept");
}

}  // namespace yearly_figures_test
