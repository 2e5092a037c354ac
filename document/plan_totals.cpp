/*
 * Each total clears the series it is handed, then fills it by summing matching effects from one of
 * the plan's lists, by combining other series, or both. SeriesUpToDate returns a series after
 * bringing it up to date, so a total pulls in what it depends on by asking for it.
 * InstallPlanTotals puts the functions in a table indexed by DocSeries, and PlanSeriesCalculations
 * lays them over the tax code's table.
 */
#include "document/plan_totals.h"

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "core/month_date.h"
#include "core/sum_eff.h"
#include "tax/tax_series.h"

void TotalIncome(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    const CSumEff& self = SeriesUpToDate(plan, DocSeries::TaxableIncomeSelf);
    const CSumEff& spouse = SeriesUpToDate(plan, DocSeries::TaxableIncomeSpouse);
    SumMatchingEffects(series, plan, EffectList::Inflows, EffKindsWithdrawalsProceedsAndBenefits());
    series += self;
    series += spouse;
}

void TotalExpenses(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    // Recomputing them files them in the outflows while they have cells.
    for (DocSeries outflow :
         {DocSeries::IncomeTaxSelf, DocSeries::IncomeTaxSpouse, DocSeries::CppContributionsSelf,
          DocSeries::CppContributionsSpouse, DocSeries::EiPremiumsSelf, DocSeries::EiPremiumsSpouse})
        SeriesUpToDate(plan, outflow);
    // Must follow the loop: the six results above are not added here, so taxes, CPP and EI reach
    // the total only through the outflow list.
    SumMatchingEffects(series, plan, EffectList::Outflows, EffKindsAllOutflows());
}

void CashFlow(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    const CSumEff& income = SeriesUpToDate(plan, DocSeries::TotalIncome);
    const CSumEff& expenses = SeriesUpToDate(plan, DocSeries::TotalExpenses);
    const CStrDateA* events = plan.GetEventDateSource();
    const CSDate start = CSDate::StartOfPlan().Resolve(events);
    const CSDate end = CSDate::EndOfPlan().Resolve(events);
    // An end equal to the start still counts as a valid span. A year with income 50,000 and
    // expenses 42,000 ends at 8,000; one with expenses of 3,000 alone ends at -3,000.
    if (!start.IsUnsetOrInvalid() && !end.IsUnsetOrInvalid() && !(end < start)) {
        // Sized to the plan's years at once, the income added and the
        // expenses taken off where they have cells: each cell as when the
        // difference is made over both series' years and then cut to the
        // plan's, with the years neither holds at zero.
        series.Reset(start, end);
        series.ApplyOperation(income, CellOp::Add, 0);
        series.ApplyOperation(expenses, CellOp::Subtract, 0);
        return;
    }
    series += income;
    series -= expenses;
    series.SetStart(start);
    series.SetEnd(end);
}

void PortfolioValue(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    SumMatchingEffects(series, plan, EffectList::Balances, EffKindsInvestments());
}

void AssetsTotal(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    const CSumEff& portfolios = SeriesUpToDate(plan, DocSeries::PortfolioValue);
    // PortfolioValue sums the same Balances list, so the kinds here must leave investments out, or
    // they would count twice.
    SumMatchingEffects(series, plan, EffectList::Balances, EffKindsBalancesOutsidePortfolios());
    series += portfolios;
}

void LoansTotal(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    SumMatchingEffects(series, plan, EffectList::Debts, CFlagSet());
}

// Nothing clamps the result: assets of 200,000 and loans of 250,000 give -50,000.
void NetWorth(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    series += SeriesUpToDate(plan, DocSeries::Assets);
    series -= SeriesUpToDate(plan, DocSeries::Loans);
}

void InstallPlanTotals(DocSeriesCalculations& calculations) {
    auto set = [&](DocSeries series, SumEffCompute compute) { calculations[static_cast<size_t>(series)] = compute; };
    set(DocSeries::TotalIncome, TotalIncome);
    set(DocSeries::TotalExpenses, TotalExpenses);
    set(DocSeries::CashFlow, CashFlow);
    set(DocSeries::PortfolioValue, PortfolioValue);
    set(DocSeries::Assets, AssetsTotal);
    set(DocSeries::Loans, LoansTotal);
    set(DocSeries::NetWorth, NetWorth);
}

DocSeriesCalculations PlanSeriesCalculations() {
    DocSeriesCalculations calculations = TaxSeriesCalculations();
    // Installed second, so a total replaces whatever the tax table holds in its slot.
    InstallPlanTotals(calculations);
    return calculations;
}
