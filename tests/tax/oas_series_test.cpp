/*
 * Checks the yearly OAS series: a maximum, less a recovery of 0.15 for income above a threshold,
 * less a personal reduction. A test puts inflows into the fake plan, and reading the series
 * through Oas recalculates it if it is stale. Changing inputs after a read therefore calls for
 * InvalidateSeries first. Once it has values, the series is itself filed among the plan's inflows,
 * which matters for the income it is computed from.
 */
#include <gtest/gtest.h>

#include "core/str_date.h"
#include "tax/oas_series.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/benefit_constants.h"
#include "tests/tax/fake_tax_plan.h"

namespace {

const CFlagSet kSelfSalary = CFlagSet::Of({0, 4, 6, 8});
const CFlagSet kWithdrawal = CFlagSet::Of({0, 7, 20});

// A plan from January 2020 to 2040; the first person, born in January 1950,
// is past the OAS age when it starts and dies in December 2040.
class OasSeriesTest : public ::testing::Test {
protected:
    OasSeriesTest() {
        SetExampleFigures(constants);  // 6,000 from 65, less 0.15 above 55,000
        // Entries are addressed by index. The tests below move 2, the end of the first person's
        // series, 5, the plan's start, and 6, the first person's birthday.
        events.At(2).SetDate(CSDate(2040, 12));
        events.At(3).SetDate(CSDate(2040, 12));
        events.At(4).SetDate(CSDate(2040, 12));
        events.At(5).SetDate(CSDate(2020, 1));
        events.At(6).SetDate(CSDate(1950, 1));
        events.At(7).SetDate(CSDate(1950, 1));
        plan.taxDefPortfolios = {&ownPortfolio, &spousePortfolio};
    }

    void AddInflow(const CFlagSet& kinds, double value, CEffGen* generator = nullptr) {
        plan.GetInflowList().Add(MakeEffect(kinds, CSDate(2020, 1), CSDate(2040, 12), value, generator));
    }
    CSumEff& Oas() { return plan.UpToDate(DocSeries::OasSelf); }

    // The order of these members matters: the plan takes the address of events and the scope
    // object that of the plan, so each is built after what it refers to and destroyed before it.
    FakeAppConstants constants;
    CStrDateA events;
    FakeTaxPlan plan{&events};
    ScopedCurrentPlan current{&plan};
    CEffGen ownPortfolio, spousePortfolio;
};

TEST_F(OasSeriesTest, TheMaximumLessTheRecoveryAboveTheThresholdLessTheReduction) {
    struct Case {
        double income;
        double reduction;
        double expected;
        const char* why;
    };
    const Case kCases[] = {
        {65000, 0.0, 4500, "6,000 - 0.15 x 10,000"},
        {65000, 0.2, 3600, "the reduction applies after the recovery"},
        {100000, 0.0, 0, "never negative"},
        {40000, 0.0, 6000, "below the threshold"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        // The salary was added without a generator, so a null generator finds it. Left in place,
        // the incomes of successive cases would add up.
        plan.GetInflowList().RemoveByGenerator(nullptr);
        AddInflow(kSelfSalary, c.income);
        plan.oasReductions[0] = c.reduction;
        plan.InvalidateSeries();
        const CSumEff& oas = Oas();
        EXPECT_EQ(oas.GetStart(), CSDate(2020, 1)) << "already past the age: from the plan's start";
        // Cells are yearly from 2020, so index 3 is 2023. Applying the reduction before the
        // recovery would give 4,800 - 1,500 = 3,300 instead of 3,600.
        EXPECT_NEAR(oas[3].Get(), c.expected, 0.005);
    }
}

TEST_F(OasSeriesTest, StartsTheMonthAfterTheBirthdayAndProratesBothEnds) {
    events.At(6).SetDate(CSDate(1950, 3));
    events.At(2).SetDate(CSDate(2030, 8));
    AddInflow(kSelfSalary, 65000.0);
    const CSumEff& oas = Oas();
    EXPECT_EQ(oas.GetStart(), CSDate(2020, 1)) << "65 in March 2015, before the plan's start";

    // With the plan starting in 2010 the birthday decides: 65 in March 2015, first payment in
    // April. That leaves nine months in 2015, and eight in 2030 up to August.
    events.At(5).SetDate(CSDate(2010, 1));
    plan.GetInflowList().RemoveByGenerator(nullptr);
    plan.GetInflowList().Add(MakeEffect(kSelfSalary, CSDate(2010, 1), CSDate(2040, 12), 65000.0));
    plan.InvalidateSeries();
    const CSumEff& later = Oas();
    EXPECT_EQ(later.GetStart(), CSDate(2015, 4));
    EXPECT_EQ(later.GetEnd(), CSDate(2030, 8));
    EXPECT_NEAR(later[0].Get(), 4500.0 * 9 / 12, 0.005);
    EXPECT_NEAR(later[1].Get(), 4500.0, 0.005);
    EXPECT_NEAR(later[later.GetUpperBound()].Get(), 4500.0 * 8 / 12, 0.005);
}

TEST_F(OasSeriesTest, OnlyTheOwnTaxDeferredWithdrawalsRaiseTheBase) {
    AddInflow(kSelfSalary, 55000.0);
    AddInflow(kWithdrawal | CFlagSet::Of({4}), 10000.0, &ownPortfolio);
    // Counting the spouse's 20,000 too would raise the base to 85,000 and lower the result to
    // 1,500.
    AddInflow(kWithdrawal | CFlagSet::Of({5}), 20000.0, &spousePortfolio);
    EXPECT_NEAR(Oas()[0].Get(), 4500.0, 0.005);
}

TEST_F(OasSeriesTest, BetweenThePassesTheSeriesOwnValuesCountInTheBase) {
    AddInflow(kSelfSalary, 65000.0);
    CSumEff& oas = Oas();
    ASSERT_NEAR(oas[0].Get(), 4500.0, 0.005);
    ASSERT_NE(plan.GetInflowList().Find(&oas), -1) << "filed as taxable income";
    // Base 65,000 + 4,500: 6,000 - 0.15 x 14,500.
    CalcOasSeries(oas, plan, true, false);
    EXPECT_NEAR(oas[0].Get(), 3825.0, 0.005);
    // With the last argument true the series' own values stay out of the base, which is 65,000
    // again.
    CalcOasSeries(oas, plan, true, true);
    EXPECT_NEAR(oas[0].Get(), 4500.0, 0.005);
}

TEST_F(OasSeriesTest, NoSpouseNoSeries) {
    plan.hasSpouse = false;
    AddInflow(CFlagSet::Of({0, 5, 6, 8}), 10000.0);
    // The spouse's income is there, but without a spouse in the plan the series stays empty and is
    // not filed.
    EXPECT_TRUE(plan.UpToDate(DocSeries::OasSpouse).IsEmpty());
    EXPECT_EQ(plan.GetInflowList().Find(&plan.GetSeries(DocSeries::OasSpouse)), -1);
}

TEST_F(OasSeriesTest, The2026PublishedFigures) {
    SetFigures2026(constants);
    struct Case {
        double income;
        double expected;
        const char* why;
    };
    const Case kCases[] = {
        {100000, 8206.17, "8,907.72 - 0.15 x 4,677"},
        {154708, 0, "the published full-recovery point"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.why);
        plan.GetInflowList().RemoveByGenerator(nullptr);
        AddInflow(kSelfSalary, c.income);
        plan.InvalidateSeries();
        // Index 6 is 2026. At 154,708 the recovery is 0.15 x 59,385 = 8,907.75, three cents above
        // the maximum, so the result has to be held at zero.
        EXPECT_NEAR(Oas()[6].Get(), c.expected, 0.005);
    }
}

}  // namespace
