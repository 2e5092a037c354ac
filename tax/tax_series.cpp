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

// The inflows summed for a taxable income series, worked out several times a
// recalculation (each person, each pass, the OAS recovery's base): each
// thread keeps their buffers from one to the next. Each sum replaces what
// its buffer held.
struct TaxableIncomeSums {
    CCellA all;
    CCellA self;
    CCellA spouse;
    CCellA both;
};

TaxableIncomeSums& KeptSums() {
    thread_local TaxableIncomeSums t_sums;
    return t_sums;
}

void CalcIncomeTaxSeries(CSumEff& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    if (taxPlan == nullptr) return;
    const CSumEff& taxable =
        SeriesUpToDate(plan, firstPerson ? DocSeries::TaxableIncomeSelf : DocSeries::TaxableIncomeSpouse);
    if (taxable.IsEmpty()) return;
    series.SetStart(taxable.GetStart());
    series.SetEnd(taxable.GetEnd());
    const PersonTaxRates rates = TaxRatesOf(*taxPlan, firstPerson);
    for (int i = 0; i < taxable.GetCount(); ++i) series.SetAt(i, taxable[i] * rates.At(taxable.GetDateOfCell(i)));
}

}  // namespace

CSumEff& SeriesUpToDate(CPlanContext& plan, DocSeries which) {
    CSumEff& series = plan.GetSeries(which);
    series.RecalcIfDirty();
    return series;
}

void SumMatchingEffects(CCellA& series, CPlanContext& plan, EffectList list, const CFlagSet& kinds) {
    EffectSelector selector;
    selector.AttachKinds(&plan.GetEffectList(list), kinds);
    selector.SumIntoSeries(series, kSumReplace);
}

void CalcTaxableIncomeSeries(CCellA& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    const bool hasSpouse = taxPlan != nullptr && taxPlan->HasSpouse();
    if (!firstPerson && !hasSpouse) return;

    const CFlagSet taxable = EffKindsTaxableInflow();
    TaxableIncomeSums& sums = KeptSums();
    CCellA& all = sums.all;
    CCellA& self = sums.self;
    CCellA& spouse = sums.spouse;
    SumMatchingEffects(all, plan, EffectList::Inflows, taxable);
    SumMatchingEffects(self, plan, EffectList::Inflows, taxable | EffKindsOwnerSelf());
    SumMatchingEffects(spouse, plan, EffectList::Inflows, taxable | EffKindsOwnerSpouse());
    series += all;
    if (!hasSpouse) {
        // Nobody to share joint income with: all of it is the first person's.
        CCellA& both = sums.both;
        SumMatchingEffects(both, plan, EffectList::Inflows, taxable | EffKindsOwnerSelf() | EffKindsOwnerSpouse());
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

void InstallTaxSeriesCalculations(DocSeriesCalculations& calculations) {
    auto set = [&](DocSeries series, SumEffCompute compute) { calculations[static_cast<size_t>(series)] = compute; };
    set(DocSeries::TaxableIncomeSelf, TaxableIncomeSelf);
    set(DocSeries::TaxableIncomeSpouse, TaxableIncomeSpouse);
    set(DocSeries::IncomeTaxSelf, CalcIncomeTaxSeriesSelf);
    set(DocSeries::IncomeTaxSpouse, CalcIncomeTaxSeriesSpouse);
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
