#include "tax/tax_series.h"

#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/month_date.h"
#include "core/sum_eff.h"
#include "tax/cpp_ei_series.h"
#include "tax/oas_series.h"
#include "tax/rrsp_series.h"
#include "tax/tax_plan.h"

namespace {

// The series of the plan, brought up to date.
CSumEff& UpToDate(CPlanContext& plan, DocSeries which) {
    CSumEff& series = plan.GetSeries(which);
    series.RecalcIfDirty();
    return series;
}

// The series becomes the sum of the list's effects whose kinds match.
void SumOf(CCellA& series, CPlanContext& plan, EffectList list, const CFlagSet& kinds) {
    EffectSelector selector;
    selector.AttachKinds(&plan.GetEffectList(list), kinds);
    selector.SumIntoSeries(series, kSumReplace);
}

void CalcIncomeTaxSeries(CSumEff& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    if (taxPlan == nullptr) return;
    const CSumEff& taxable =
        UpToDate(plan, firstPerson ? DocSeries::TaxableIncomeSelf : DocSeries::TaxableIncomeSpouse);
    if (taxable.IsEmpty()) return;
    series.SetStart(taxable.GetStart());
    series.SetEnd(taxable.GetEnd());
    for (int i = 0; i < taxable.GetCount(); ++i) {
        const CSDate date = taxable.GetDateOfCell(i);
        series.SetAt(i, taxable[i] * TaxRateAt(*taxPlan, firstPerson, date));
    }
}

}  // namespace

void CalcTaxableIncomeSeries(CCellA& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    const bool hasSpouse = taxPlan != nullptr && taxPlan->HasSpouse();
    if (!firstPerson && !hasSpouse) return;

    const CFlagSet taxable = EffKindsTaxableInflow();
    CCellA all, self, spouse;
    SumOf(all, plan, EffectList::Inflows, taxable);
    SumOf(self, plan, EffectList::Inflows, taxable | EffKindsOwnerSelf());
    SumOf(spouse, plan, EffectList::Inflows, taxable | EffKindsOwnerSpouse());
    series += all;
    if (!hasSpouse) {
        // Nobody to share joint income with: all of it is the first person's.
        CCellA both;
        SumOf(both, plan, EffectList::Inflows, taxable | EffKindsOwnerSelf() | EffKindsOwnerSpouse());
        series -= spouse;
        series += both;
        return;
    }
    series -= firstPerson ? spouse : self;
    series += firstPerson ? self : spouse;
    series.ApplyToAll(0.5);
}

void TaxableIncomeSelf(CSumEff& series, CPlanContext& plan) {
    plan.GetSeries(DocSeries::OasSelf).RecalcIfDirty();
    CalcTaxableIncomeSeries(series, plan, true);
}

void TaxableIncomeSpouse(CSumEff& series, CPlanContext& plan) {
    plan.GetSeries(DocSeries::OasSpouse).RecalcIfDirty();
    CalcTaxableIncomeSeries(series, plan, false);
}

void CalcIncomeTaxSeriesSelf(CSumEff& series, CPlanContext& plan) { CalcIncomeTaxSeries(series, plan, true); }

void CalcIncomeTaxSeriesSpouse(CSumEff& series, CPlanContext& plan) { CalcIncomeTaxSeries(series, plan, false); }

void TotalIncome(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    const CSumEff& self = UpToDate(plan, DocSeries::TaxableIncomeSelf);
    const CSumEff& spouse = UpToDate(plan, DocSeries::TaxableIncomeSpouse);
    SumOf(series, plan, EffectList::Inflows, EffKindsWithdrawalsProceedsAndBenefits());
    series += self;
    series += spouse;
}

void TotalExpenses(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    // Recomputing them files them in the outflows while they have cells.
    for (DocSeries outflow :
         {DocSeries::IncomeTaxSelf, DocSeries::IncomeTaxSpouse, DocSeries::CppContributionsSelf,
          DocSeries::CppContributionsSpouse, DocSeries::EiPremiumsSelf, DocSeries::EiPremiumsSpouse})
        UpToDate(plan, outflow);
    SumOf(series, plan, EffectList::Outflows, EffKindsAllOutflows());
}

void CashFlow(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    series += UpToDate(plan, DocSeries::TotalIncome);
    series -= UpToDate(plan, DocSeries::TotalExpenses);
    series.SetStart(CSDate::StartOfPlan());
    series.SetEnd(CSDate::EndOfPlan());
}

void PortfolioValue(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    SumOf(series, plan, EffectList::Balances, EffKindsInvestments());
}

void AssetsTotal(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    const CSumEff& portfolios = UpToDate(plan, DocSeries::PortfolioValue);
    SumOf(series, plan, EffectList::Balances, EffKindsBalancesOutsidePortfolios());
    series += portfolios;
}

void LoansTotal(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    SumOf(series, plan, EffectList::Debts, CFlagSet());
}

void NetWorth(CSumEff& series, CPlanContext& plan) {
    series.Clear();
    series += UpToDate(plan, DocSeries::Assets);
    series -= UpToDate(plan, DocSeries::Loans);
}

void InstallTaxSeriesCalculations(DocSeriesCalculations& calculations) {
    auto set = [&](DocSeries series, SumEffCompute compute) { calculations[static_cast<size_t>(series)] = compute; };
    set(DocSeries::TaxableIncomeSelf, TaxableIncomeSelf);
    set(DocSeries::TaxableIncomeSpouse, TaxableIncomeSpouse);
    set(DocSeries::TotalIncome, TotalIncome);
    set(DocSeries::TotalExpenses, TotalExpenses);
    set(DocSeries::IncomeTaxSelf, CalcIncomeTaxSeriesSelf);
    set(DocSeries::IncomeTaxSpouse, CalcIncomeTaxSeriesSpouse);
    set(DocSeries::CashFlow, CashFlow);
    set(DocSeries::PortfolioValue, PortfolioValue);
    set(DocSeries::Assets, AssetsTotal);
    set(DocSeries::Loans, LoansTotal);
    set(DocSeries::NetWorth, NetWorth);
    set(DocSeries::OasSelf, OasSelf);
    set(DocSeries::OasSpouse, OasSpouse);
    set(DocSeries::CppContributionsSelf, CppContributionsSelf);
    set(DocSeries::CppContributionsSpouse, CppContributionsSpouse);
    set(DocSeries::EiPremiumsSelf, EiPremiumsSelf);
    set(DocSeries::EiPremiumsSpouse, EiPremiumsSpouse);
    set(DocSeries::RrspLimitSelf, RrspLimitSelf);
    set(DocSeries::RrspLimitSpouse, RrspLimitSpouse);
    set(DocSeries::RrspContributionSelf, RrspContributionSelf);
    set(DocSeries::RrspContributionSpouse, RrspContributionSpouse);
    set(DocSeries::RrspRoomSelf, RrspRoomSelf);
    set(DocSeries::RrspRoomSpouse, RrspRoomSpouse);
    set(DocSeries::PensionAdjustmentSelf, PensionAdjustmentSelf);
    set(DocSeries::PensionAdjustmentSpouse, PensionAdjustmentSpouse);
}

DocSeriesCalculations TaxSeriesCalculations() {
    DocSeriesCalculations calculations{};
    InstallTaxSeriesCalculations(calculations);
    return calculations;
}
