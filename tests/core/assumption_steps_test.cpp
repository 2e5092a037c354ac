/*
 * Pins the arithmetic that picks the next trial value and the first guess at a sum that covers
 * future deficits. The two secant steps are pure functions, tested by tables of two points with
 * their results and the value expected next. The shortfall estimate reads cash flow, tax rates and
 * returns from the current plan, so its tests build a small plan and fix the clock.
 */
#include "core/assumption_steps.h"

#include <vector>

#include <gtest/gtest.h>

#include "fake_what_if_plan.h"
#include "platform/base/clock.h"

namespace {

struct SecantCase {
    double x1;
    double x2;
    // r1 and r2 are the results at x1 and x2. Opposite signs mean that the crossing lies between
    // the points, equal signs that it lies outside them.
    double r1;
    double r2;
    int step;
    double expected;
    const char* why;
};
// The first row crosses at 60 + 10 x 370 / 1000 = 63.7. Adding half a step gives 66.2, which
// truncates to 66, and the multiple of 5 at or below that is 65.
constexpr SecantCase kSecant[] = {
    {60, 70, 370, -630, 5, 65, "estimate 63.7 rounds up to 65"},
    {55, 70, 74, -76, 5, 60, "estimate 62.4 rounds down to 60"},
    {60, 70, 240, -760, 5, 65, "estimate 62.4 rounds onto the bracket's end 60 and steps inside"},
    {60, 80, -1, 1000, 5, 65, "estimate at the lower end moves one step inside"},
    {60, 80, 1000, -1, 5, 75, "estimate at the upper end moves one step inside"},
    {60, 65, -1, 1000, 5, 65, "a bracket one step wide gives its other end"},
    {60, 70, 5, 5, 5, 65, "equal results take the midpoint"},
    {60, 65, -300, -100, 5, 70, "same sign: the crossing lies beyond the points"},
    {60, 65, -100, -100, 5, 70, "same sign, the midpoint rounds onto x2: one step beyond x2"},
    {60, 65, -1000, -1, 5, 55, "same sign, estimate repeats x2, r1 smaller: one step from x1 away from x2"},
    {-6.2, -6.2, 1, 1, 5, 0, "-3.7 truncates toward zero to -3, a multiple of 5 from 0"},
};

TEST(AssumptionSteps, SecantStepSnapsAndKeepsToTheBracket) {
    for (const auto& c : kSecant) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(SecantStep(c.x1, c.x2, c.r1, c.r2, c.step).Get(), c.expected);
    }
}

struct IntegerCase {
    int16_t x1;
    int16_t x2;
    double r1;
    double r2;
    bool midpoint;
    int16_t expected;
    const char* why;
};
// Adjacent ends have no whole number between them, so that row does return an end: 60.5 rounds to
// 61 and steps back to 60. The row with the crossing at 63 has the same figures as the first step
// of the age search.
constexpr IntegerCase kInteger[] = {
    {60, 63, -1, 1000, false, 61, "estimate rounding to the failing end 60 tries 61, never 60 again"},
    {60, 63, -1000, 1, false, 62, "estimate rounding to the working end 63 tries 62"},
    {60, 70, -3000, 7000, false, 63, "the secant's crossing"},
    {60, 70, -3000, 7000, true, 65, "midpoint only"},
    {60, 61, -5, 5, true, 60, "adjacent ends: the midpoint rounds away from zero onto 61 and steps back"},
    {60, 62, -100, -50, false, 64, "same sign: the crossing lies beyond"},
    {62, 60, -100, -100, false, 61, "same sign, equal results: the midpoint"},
    {70, 70, 100, 100, false, 69, "same sign, repeat of both: one step below"},
};

TEST(AssumptionSteps, IntegerSecantStepNeverRepeatsABracketEnd) {
    for (const auto& c : kInteger) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(IntegerSecantStep(c.x1, c.x2, c.r1, c.r2, c.midpoint), c.expected);
    }
}

// A plan whose cash flow, tax rates and taxable returns a test sets.
class CashFlowPlan : public FakeWhatIfPlan {
public:
    // Index 0 belongs to the first person and index 1 to the spouse; the after-tax rates come out
    // as 0.1 and 1.0, which keeps the discounting easy to follow.
    CashFlowPlan() {
        taxRates = {0.5, 0.0};
        returns = {0.2, 1.0};
    }

    // Takes one cell a year from 2026, so three cells end the series in December 2028.
    void SetCashFlow(std::initializer_list<double> cells) {
        CSumEff& series = GetSeries(DocSeries::CashFlow);
        series.SetStart(CSDate(2026, 1));
        series.SetEnd(CSDate(2026 + static_cast<int>(cells.size()) - 1, 12));
        int i = 0;
        for (double cell : cells) series.SetAt(i++, cell);
    }
};

struct CoverCase {
    std::initializer_list<double> cashFlow;
    int owner;
    double expected;
    const char* why;
};

TEST(AssumptionSteps, EstimateShortfallCoverDiscountsFutureDeficits) {
    // With the clock in 2026 the first cell is the current year and is not discounted: 30,000 /
    // 1.1 would be about 27,300 and snap to 20,000, not to the expected 40,000.
    ScopedFixedTime today({2026, 1, 15});
    const CoverCase cases[] = {
        {{5000, 0, 12000}, 4, 0, "no deficit"},
        {{-30000, 1000}, 4, 40000, "one deficit of 30,000 in the first year, snapped to 20,000"},
        // Rate after the first year (1 - 0.5) x 0.2 = 0.1: 22,000 / 1.1 = 20,000.
        {{0, -22000}, 4, 20000, "the first person's after-tax return discounts"},
        // Spouse: (1 - 0) x 1.0 = 1.0 a year: 44,000 / 2 = 22,000, snapped to 20,000.
        {{0, -44000}, 5, 20000, "the spouse's return discounts"},
        {{0, -30000}, 0, 40000, "no owner: no discount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CashFlowPlan plan;
        plan.SetCashFlow(c.cashFlow);
        ScopedCurrentPlan current(&plan);
        // 0 in the table stands for an empty owner set, 4 for the first person and 5 for the
        // spouse.
        const CFlagSet owner = c.owner == 0 ? CFlagSet() : CFlagSet::Of({c.owner});
        EXPECT_DOUBLE_EQ(EstimateShortfallCover(owner, 20000).Get(), c.expected);
    }
}

TEST(AssumptionSteps, EstimateShortfallCoverWithoutAPlanIsZero) {
    // With no plan current there is no cash flow to read, and the answer is zero instead of a
    // failure.
    EXPECT_DOUBLE_EQ(EstimateShortfallCover(CFlagSet::Of({4}), 20000).Get(), 0.0);
}

}  // namespace
