/*
 * Checks the yearly totals of a plan, from income and expenses to net worth. The fixture binds
 * each total to its calculation; a test then adds effects to the plan's lists and reads a series,
 * one cell for each year. The kind bits of an effect decide which totals take it in. After
 * removing effects, the tests call InvalidateSeries before they read again.
 */
#include "document/plan_totals.h"

#include <gtest/gtest.h>

#include "core/doc_series.h"
#include "core/str_date.h"
#include "tests/core/effect_fixtures.h"
#include "tests/tax/fake_tax_plan.h"
#include "tests/tax/two_retirements_plan.h"

namespace {

// Bits 4 and 5 name the owner; an effect may carry one, both or neither.
const CFlagSet kSelf = CFlagSet::Of({4});
const CFlagSet kSpouse = CFlagSet::Of({5});
const CFlagSet kTaxable = CFlagSet::Of({0, 6});
const CFlagSet kSalary = CFlagSet::Of({0, 6, 9});

// The plan with the totals bound as a document binds them.
class PlanTotalsTest : public TwoRetirementsPlan {
protected:
    PlanTotalsTest() {
        const DocSeriesCalculations calculations = PlanSeriesCalculations();
        // The calculations are indexed by the number of the series, so their order must match the
        // enum.
        for (DocSeries total : {DocSeries::TotalIncome, DocSeries::TotalExpenses, DocSeries::CashFlow,
                                DocSeries::PortfolioValue, DocSeries::Assets, DocSeries::Loans, DocSeries::NetWorth})
            plan.GetSeries(total).Init(0, calculations[static_cast<size_t>(total)]);
    }
};

TEST_F(PlanTotalsTest, TotalIncomeIsBothTaxableIncomesAndTheUntaxedInflows) {
    AddInflow(kSalary | kSelf, 60000.0);
    AddInflow(kTaxable, 2000.0);  // interest of a joint account: no owner bit
    AddInflow(kTaxable | kSelf | kSpouse, 400.0);
    AddInflow(CFlagSet::Of({0, 7}), 5000.0);  // untaxed
    // 60000 + 2000 + 400 + 5000. The effect with both owner bits counts once, and the one with
    // neither is not lost.
    EXPECT_TRUE(CellsNear(Series(DocSeries::TotalIncome), {67400, 67400, 67400}));
}

TEST_F(PlanTotalsTest, AnEmptiedIncomeTaxSeriesLeavesTheOutflows) {
    AddInflow(kSalary | kSelf, 1000.0);
    plan.GetOutflowList().Add(MakeEffect(CFlagSet::Of({1, 10}), CSDate(2024, 1), CSDate(2026, 12), 100.0));
    // 100 is the outflow added above; the other 250 is tax on the salary and goes when the salary
    // does.
    EXPECT_TRUE(CellsNear(Series(DocSeries::TotalExpenses), {350, 350, 350}));
    EXPECT_NE(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::IncomeTaxSelf)), -1);

    plan.GetInflowList().RemoveByGenerator(nullptr);
    plan.InvalidateSeries();
    // This read comes before the Find below because recomputing the total is what takes the
    // emptied tax series out of the outflows.
    EXPECT_TRUE(CellsNear(Series(DocSeries::TotalExpenses), {100, 100, 100}));
    EXPECT_EQ(plan.GetOutflowList().Find(&plan.GetSeries(DocSeries::IncomeTaxSelf)), -1);
}

TEST_F(PlanTotalsTest, CashFlowSpansExactlyThePlansYears) {
    // Income 2025-2026 only, expenses 2023-2024: the cash flow runs 2024-2030.
    AddInflow(CFlagSet::Of({0, 7}), 500.0, CSDate(2025, 1), CSDate(2026, 12));
    plan.GetOutflowList().Add(MakeEffect(CFlagSet::Of({1, 10}), CSDate(2023, 1), CSDate(2024, 12), 80.0));
    const CSumEff& cash = Series(DocSeries::CashFlow);
    EXPECT_EQ(cash.GetStart().GetYear(), 2024);
    EXPECT_EQ(cash.GetEnd().GetYear(), 2030);
    EXPECT_EQ(cash.GetCount(), 7);
    // The 80 of 2023 lies before the plan and is dropped; 2024 has expenses alone, and the years
    // after 2026 hold zeros.
    EXPECT_TRUE(CellsNear(cash, {-80, 500, 500, 0, 0, 0, 0}));

    plan.GetInflowList().RemoveByGenerator(nullptr);
    plan.GetOutflowList().RemoveByGenerator(nullptr);
    plan.InvalidateSeries();
    EXPECT_EQ(Series(DocSeries::CashFlow).GetCount(), 7) << "even with nothing to add up";
}

TEST_F(PlanTotalsTest, BalancesAddUpToNetWorth) {
    const CSDate start(2024, 1), end(2025, 12);
    plan.GetBalanceList().Add(MakeEffect(CFlagSet::Of({0, 1, 8}), start, end, 1000.0));  // investments
    plan.GetBalanceList().Add(MakeEffect(CFlagSet::Of({0, 1, 15}), start, end, 500.0));  // investments
    // Bit 12 in place of 8 or 15 keeps this one out of the portfolio value, yet it still counts as
    // an asset.
    plan.GetBalanceList().Add(MakeEffect(CFlagSet::Of({0, 1, 12}), start, end, 300.0));  // another asset
    plan.GetDebtList().Add(MakeEffect(CFlagSet::Of({2, 10}), start, end, 200.0));
    plan.GetDebtList().Add(MakeEffect(CFlagSet::Of({2, 12}), start, end, 50.0));
    EXPECT_TRUE(CellsNear(Series(DocSeries::PortfolioValue), {1500, 1500}));
    EXPECT_TRUE(CellsNear(Series(DocSeries::Assets), {1800, 1800}));
    EXPECT_TRUE(CellsNear(Series(DocSeries::Loans), {250, 250}));
    // Debts are entered as positive amounts and subtracted here: 1800 - 250 = 1550.
    EXPECT_TRUE(CellsNear(Series(DocSeries::NetWorth), {1550, 1550}));
}

}  // namespace
