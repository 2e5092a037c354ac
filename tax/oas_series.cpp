#include "tax/oas_series.h"

#include "core/app_constants.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/sum_eff.h"
#include "tax/benefit_plan.h"
#include "tax/tax_plan.h"
#include "tax/tax_series.h"
#include "tax/yearly_figures.h"

namespace {

// Working series of the OAS series, worked out for each person in each
// recalculation: each thread keeps their buffers from one to the next. Each
// use replaces what they held.
struct OasBuffers {
    CEffect base;
    CCellA withdrawals;
    CCellA incomeCap;
    CCellA maximum;
};

OasBuffers& KeptBuffers() {
    thread_local OasBuffers t_buffers;
    return t_buffers;
}

// a - b when above 0, else 0: a cell of SubtractClipped.
CCell PositiveDifference(CCell a, CCell b) { return a - b > 0.0 ? a - b : CCell(0.0); }

}  // namespace

void CalcOasSeries(CCellA& series, CPlanContext& plan, bool firstPerson, bool emptyFirst) {
    if (emptyFirst) series.Clear();
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    const CBenefitPlanContext* benefits = plan.GetFacets().benefits;
    const CAppConstants* constants = GetAppConstants();
    if (taxPlan == nullptr || benefits == nullptr || constants == nullptr || (!firstPerson && !taxPlan->HasSpouse())) {
        series.Clear();
        return;
    }

    // While the series still holds its values it counts in the base.
    OasBuffers& buffers = KeptBuffers();
    CEffect& base = buffers.base;
    CalcTaxableIncomeSeries(base, plan, firstPerson);
    series.Clear();
    if (CEffGen* portfolio = benefits->GetOwnTaxDefPortfolio(firstPerson)) {
        CCellA& withdrawals = buffers.withdrawals;
        EffectSelector selector;
        selector.AttachFull(&plan.GetEffectList(EffectList::Inflows), EffKindsWithdrawals(), portfolio, nullptr,
                            nullptr);
        selector.SumIntoSeries(withdrawals, kSumReplace);
        base += withdrawals;
    }

    const OasConstants& oas = constants->GetOas();
    const CSDate planStart = CSDate::StartOfPlan().Resolve();
    CSDate start = CSDate::MakeSymbolic(firstPerson ? 7 : 8).PlusMonths(12 * oas.startAge + 1);
    if (start <= planStart) start = planStart;
    const CSDate end = CSDate::MakeSymbolic(firstPerson ? 3 : 4).Resolve();
    if (start > end) return;

    series.SetStart(start);
    series.SetEnd(end);
    const CCellA& incomeCap = KeptOrFilledFigureSeries(oas.incomeCap, start, end, buffers.incomeCap);
    const CCellA& maximum = KeptOrFilledFigureSeries(oas.max, start, end, buffers.maximum);
    const CCell kept = CCell(1.0) - benefits->GetOasReduction(firstPerson);
    if (base.IsEmpty() || CoversItsYears(base)) {
        // The series' years are the figures' years, and the base's reach as
        // far: each year's cell in one step, as the steps below make it.
        const int shift = series.GetStart().GetYearIndex() - base.GetStart().GetYearIndex();
        CCell* cells = series.CellData();
        for (int i = 0; i < series.GetCount(); ++i) {
            const CCell income = base.IsEmpty() ? CCell(0.0) : base[i + shift];
            const CCell recovery = PositiveDifference(income, incomeCap[i]) * oas.incomeCapPct;
            cells[i] = PositiveDifference(maximum[i], recovery) * kept;
        }
    } else {
        base.SubtractClipped(incomeCap, true);
        base.ApplyToAll(oas.incomeCapPct);
        for (int i = 0; i < series.GetCount(); ++i) series.SetAt(i, maximum[i]);
        series.SubtractClipped(base, false);
        series.ApplyToAll(kept);
    }
    series.ProrateEnds();
    series.ProrateLastYear();
}

void OasSelf(CSumEff& series, CPlanContext& plan) { CalcOasSeries(series, plan, true, true); }
void OasSpouse(CSumEff& series, CPlanContext& plan) { CalcOasSeries(series, plan, false, true); }
