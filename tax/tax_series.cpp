#include "tax/tax_series.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/month_date.h"
#include "core/plan_error.h"
#include "core/recalc_context.h"
#include "core/sum_eff.h"
#include "tax/benefit_plan.h"
#include "tax/cpp_ei_series.h"
#include "tax/oas_series.h"
#include "tax/rrsp_series.h"
#include "tax/tax_info.h"
#include "tax/tax_plan.h"

namespace {

// One of the series a taxable income subtracts or adds: the run of cells
// [first, last) of the sum it covers, cell i of the sum being its i - first.
struct Run {
    const CCell* cells = nullptr;
    int first = 0;
    int last = 0;
    bool Covers(int i) const { return i >= first && i < last; }
};

// Cells [from, to) of out: ((0 + a) - minus) + plus, times half when kHalve,
// where kMinus and kPlus tell whether those runs cover the stretch.
template <bool kMinus, bool kPlus, bool kHalve>
void CombineStretch(CCell* out, const CCell* a, const Run& minus, const Run& plus, int from, int to) {
    for (int i = from; i < to; ++i) {
        CCell cell = CCell(0.0) + a[i];
        if constexpr (kMinus) cell = cell - minus.cells[i - minus.first];
        if constexpr (kPlus) cell = cell + plus.cells[i - plus.first];
        out[i] = kHalve ? cell * CCell(0.5) : cell;
    }
}

template <bool kHalve>
void CombineStretch(CCell* out, const CCell* a, const Run& minus, const Run& plus, int from, int to) {
    const bool inMinus = minus.Covers(from);
    const bool inPlus = plus.Covers(from);
    if (inMinus && inPlus)
        CombineStretch<true, true, kHalve>(out, a, minus, plus, from, to);
    else if (inMinus)
        CombineStretch<true, false, kHalve>(out, a, minus, plus, from, to);
    else if (inPlus)
        CombineStretch<false, true, kHalve>(out, a, minus, plus, from, to);
    else
        CombineStretch<false, false, kHalve>(out, a, minus, plus, from, to);
}

// Cells [from, to) of out as CombineStretch makes them, the stretches cut
// where a run begins or ends.
void CombineCells(CCell* out, const CCell* a, const Run& minus, const Run& plus, int from, int to, bool halve) {
    const int cuts[] = {minus.first, minus.last, plus.first, plus.last};
    while (from < to) {
        int next = to;
        for (int cut : cuts)
            if (cut > from && cut < next) next = cut;
        if (halve)
            CombineStretch<true>(out, a, minus, plus, from, next);
        else
            CombineStretch<false>(out, a, minus, plus, from, next);
        from = next;
    }
}

// The empty series becomes ((all - minus) + plus), halved when halve, each
// cell exactly as `series += all; series -= minus; series += plus;
// series.ApplyToAll(0.5)` makes it (the first addition one to a zero cell),
// in one walk of the cells. False, the series left empty, unless all covers
// its years and the other two lie within them (so that neither widens the
// range nor moves its dates): those steps then do it.
bool CombineWithinAll(CCellA& series, const CCellA& all, const CCellA& minus, const CCellA& plus, bool halve) {
    const auto lies = [&all](const CCellA& other) {
        return other.IsEmpty() ||
               (other.CoversItsYears() && all.GetStart() <= other.GetStart() && other.GetEnd() <= all.GetEnd());
    };
    if (all.IsEmpty() || !all.CoversItsYears() || !lies(minus) || !lies(plus)) return false;
    series.SetStart(all.GetStart());
    series.SetEnd(all.GetEnd());
    const int count = series.GetCount();
    const int firstYear = all.GetStart().GetYearIndex();
    const auto runOf = [firstYear](const CCellA& other) {
        if (other.IsEmpty()) return Run{};
        const int first = other.GetStart().GetYearIndex() - firstYear;
        return Run{other.Cells().data(), first, first + other.GetCount()};
    };
    CombineCells(series.CellData(), all.Cells().data(), runOf(minus), runOf(plus), 0, count, halve);
    return true;
}

// The inflows summed for a taxable income series, worked out several times a
// recalculation (each person, each pass, the OAS recovery's base): the
// plan's recalculation context keeps their buffers from one to the next. Each sum replaces what
// its buffer held.
struct TaxableIncomeSums : CRecalcState {
    static constexpr RecalcSlot kSlot = RecalcSlot::TaxableIncome;
    // The taxable inflows, then those of them the first person, the spouse
    // and both own, each in list order.
    std::vector<const CEffect*> allEffects;
    std::vector<const CEffect*> selfEffects;
    std::vector<const CEffect*> spouseEffects;
    std::vector<const CEffect*> bothEffects;
    CCellA all;
    CCellA self;
    CCellA spouse;
    CCellA both;

    // Set by one person's taxable income while it has the other person's
    // worked out from these sums (TaxableIncomeOf).
    bool sharedWithOther = false;

    // Sorts the list's effects by the four filters in one walk.
    void Gather(const CEffectA& inflows) {
        // The filters' masks worked out once for the walk.
        const CFlagSet taxableKinds = EffKindsTaxableInflow();
        const CKindFilter taxable(taxableKinds);
        const CKindFilter ownSelf(taxableKinds | EffKindsOwnerSelf());
        const CKindFilter ownSpouse(taxableKinds | EffKindsOwnerSpouse());
        const CKindFilter ownBoth(taxableKinds | EffKindsOwnerSelf() | EffKindsOwnerSpouse());
        allEffects.clear();
        selfEffects.clear();
        spouseEffects.clear();
        bothEffects.clear();
        const int count = inflows.GetSize();
        for (int i = 0; i < count; ++i) {
            const CEffect* effect = inflows.GetEffect(i);
            if (effect == nullptr || !taxable.Selects(effect->GetKinds())) continue;
            allEffects.push_back(effect);
            if (ownSelf.Selects(effect->GetKinds())) selfEffects.push_back(effect);
            if (ownSpouse.Selects(effect->GetKinds())) spouseEffects.push_back(effect);
            if (ownBoth.Selects(effect->GetKinds())) bothEffects.push_back(effect);
        }
    }

    // The sums of the inflows a taxable income combines: all, the first
    // person's and the spouse's, and without a spouse those both own.
    void Sum(const CEffectA& inflows, bool hasSpouse) {
        Gather(inflows);
        SumEffects(all, allEffects);
        SumEffects(self, selfEffects);
        SumEffects(spouse, spouseEffects);
        // Nobody to share joint income with: all of it is the first person's.
        if (!hasSpouse) SumEffects(both, bothEffects);
    }

    // Buffers of the sums over some years (TaxableIncomeOfYears).
    std::vector<CCell> yearsOfAll;
    std::vector<CCell> yearsOfMinus;
    std::vector<CCell> yearsOfPlus;

    // The empty series becomes the person's taxable income from the sums.
    void Combine(CCellA& series, bool firstPerson, bool hasSpouse) const {
        const CCellA& minus = !hasSpouse || firstPerson ? spouse : self;
        const CCellA& plus = !hasSpouse ? both : firstPerson ? self : spouse;
        if (CombineWithinAll(series, all, minus, plus, hasSpouse)) return;
        series += all;
        series -= minus;
        series += plus;
        if (hasSpouse) series.ApplyToAll(0.5);
    }
};

// The years a sum of effects reaches (from its earliest start to its latest
// end), none when first > last.
struct YearsReached {
    int first = 0;
    int last = -1;
};

// The sum of the effects, each spanning its years, for the years from
// firstYear on, one for each cell of sum: the cells SumEffects gives those
// years, each effect added in list order to a zero cell.
YearsReached SumOfYears(std::span<const CEffect* const> effects, int firstYear, std::vector<CCell>& sum) {
    const int lastYear = firstYear + static_cast<int>(sum.size()) - 1;
    std::fill(sum.begin(), sum.end(), CCell(0.0));
    YearsReached reached;
    for (const CEffect* effect : effects) {
        if (effect->IsEmpty()) continue;
        const int from = effect->GetStart().GetYear();
        const int to = from + effect->GetCount() - 1;
        if (reached.first > reached.last) {
            reached = {from, to};
        } else {
            reached.first = std::min(reached.first, from);
            reached.last = std::max(reached.last, to);
        }
        const int first = std::max(from, firstYear);
        const int count = std::min(to, lastYear) - first + 1;
        if (count <= 0) continue;
        CCell* cells = sum.data() + (first - firstYear);
        const CCell* added = effect->Cells().data() + (first - from);
        for (int k = 0; k < count; ++k) cells[k] = cells[k] + added[k];
    }
    return reached;
}

TaxableIncomeSums& KeptSums(CPlanContext& plan) { return plan.GetRecalcContext().Get<TaxableIncomeSums>(); }

DocSeries TaxableIncomeOfPerson(bool firstPerson) {
    return firstPerson ? DocSeries::TaxableIncomeSelf : DocSeries::TaxableIncomeSpouse;
}
DocSeries OasOfPerson(bool firstPerson) { return firstPerson ? DocSeries::OasSelf : DocSeries::OasSpouse; }

// The callbacks of the two taxable incomes. The person's OAS series first:
// it is among the inflows. Then, when the other person's taxable income is
// stale too and that person's OAS series fresh, its callback would read
// exactly these inflows (its OAS series is all it works out first): it is
// brought up to date at once from the same sums. Both OAS series are fresh
// in the second pass of a projection, whose taxable incomes thus sum the
// inflows once; in the first one each is worked out after its OAS series,
// which changes the inflows, and so sums them again.
void TaxableIncomeOf(CSumEff& series, CPlanContext& plan, bool firstPerson) {
    TaxableIncomeSums& sums = KeptSums(plan);
    if (sums.sharedWithOther) {
        // Asked for by the other person's callback, which summed the inflows.
        sums.sharedWithOther = false;
        series.Clear();
        sums.Combine(series, firstPerson, true);
        return;
    }
    plan.GetSeries(OasOfPerson(firstPerson)).RecalcIfDirty();
    CalcTaxableIncomeSeries(series, plan, firstPerson);
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    if (!RequirePlan(taxPlan, "the taxable income") || !taxPlan->HasSpouse()) return;
    CSumEff& other = plan.GetSeries(TaxableIncomeOfPerson(!firstPerson));
    if (!other.TestFlag(CSumEff::kStale) || plan.GetSeries(OasOfPerson(!firstPerson)).TestFlag(CSumEff::kStale)) return;
    sums.sharedWithOther = true;
    other.RecalcIfDirty();
    // Left set only if the other series had no callback to take it.
    sums.sharedWithOther = false;
}

void CalcIncomeTaxSeries(CSumEff& series, CPlanContext& plan, bool firstPerson) {
    series.Clear();
    CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    if (!RequirePlan(taxPlan, "the income tax")) return;
    const CSumEff& taxable =
        SeriesUpToDate(plan, firstPerson ? DocSeries::TaxableIncomeSelf : DocSeries::TaxableIncomeSpouse);
    // The rates that follow the person's income read this pass's taxable
    // income, here and in the yearly steps.
    CYearIncomes* followed = taxPlan->GetYearIncomes();
    if (followed != nullptr) followed->SetTaxable(firstPerson, taxable);
    if (taxable.IsEmpty()) return;
    series.SetStart(taxable.GetStart());
    series.SetEnd(taxable.GetEnd());
    const PersonTaxRates rates = TaxRatesOf(*taxPlan, firstPerson, plan.GetEventDateSource());
    // Cell i's month is the start's plus 12 i (GetDateOfCell), counted here
    // without a call for each cell; the cells both series have.
    const int firstMonth = taxable.GetStart().Resolve(plan.GetEventDateSource()).GetRaw();
    const int count = std::min(series.GetCount(), taxable.GetCount());
    const CCell* income = taxable.Cells().data();
    CCell* tax = series.CellData();
    const bool follows = rates.beforeRetirement->FollowsIncomes() || rates.inRetirement->FollowsIncomes();
    if (!follows || followed == nullptr) {
        const CCell before = rates.beforeRetirement->GetAverageRate();
        const CCell after = rates.inRetirement->GetAverageRate();
        for (int i = 0; i < count; ++i) tax[i] = income[i] * (firstMonth + 12 * i <= rates.retirement ? before : after);
        return;
    }
    // Each year at the bracket of its own income, the plan's withdrawals
    // from the person's tax-deferred portfolio included (a rate a person
    // chose applies to every year alike).
    const int firstYear = taxable.GetStart().GetYear();
    for (int i = 0; i < count; ++i) {
        const std::optional<CCell> yearIncome = followed->Of(firstPerson, firstYear + i);
        tax[i] = income[i] * rates.At(firstMonth + 12 * i).RateForIncome(yearIncome.value_or(income[i]));
    }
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
    TaxableIncomeSums& sums = KeptSums(plan);
    sums.Sum(plan.GetEffectList(EffectList::Inflows), hasSpouse);
    sums.Combine(series, firstPerson, hasSpouse);
}

bool TaxableIncomeOfYears(CPlanContext& plan, bool firstPerson, int firstYear, std::span<CCell> out) {
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    const bool hasSpouse = taxPlan != nullptr && taxPlan->HasSpouse();
    TaxableIncomeSums& sums = KeptSums(plan);
    if (firstPerson || hasSpouse) {
        sums.Gather(plan.GetEffectList(EffectList::Inflows));
        // Effects that span their years make sums that do, each within the
        // sum of all: the series is then that of CombineWithinAll, cell by
        // cell from the three sums' cells of its year.
        for (const CEffect* effect : sums.allEffects)
            if (!effect->IsEmpty() && !effect->CoversItsYears()) return false;
    }
    std::fill(out.begin(), out.end(), CCell(0.0));
    if (!firstPerson && !hasSpouse) return true;
    const std::vector<const CEffect*>& minus = !hasSpouse || firstPerson ? sums.spouseEffects : sums.selfEffects;
    const std::vector<const CEffect*>& plus = !hasSpouse    ? sums.bothEffects
                                              : firstPerson ? sums.selfEffects
                                                            : sums.spouseEffects;
    for (std::vector<CCell>* sum : {&sums.yearsOfAll, &sums.yearsOfMinus, &sums.yearsOfPlus}) sum->resize(out.size());
    const YearsReached all = SumOfYears(sums.allEffects, firstYear, sums.yearsOfAll);
    const YearsReached m = SumOfYears(minus, firstYear, sums.yearsOfMinus);
    const YearsReached p = SumOfYears(plus, firstYear, sums.yearsOfPlus);
    // The cells each sum reaches among out's.
    const int count = static_cast<int>(out.size());
    const auto runOf = [&](const YearsReached& reached, const std::vector<CCell>& cells) {
        const int first = std::clamp(reached.first - firstYear, 0, count);
        const int last = std::clamp(reached.last - firstYear + 1, first, count);
        return Run{cells.data() + first, first, last};
    };
    const Run a = runOf(all, sums.yearsOfAll);
    CombineCells(out.data(), sums.yearsOfAll.data(), runOf(m, sums.yearsOfMinus), runOf(p, sums.yearsOfPlus), a.first,
                 a.last, hasSpouse);
    return true;
}

void KeepWithdrawalsForTaxRates(CPlanContext& plan) {
    CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    const CBenefitPlanContext* benefits = plan.GetFacets().benefits;
    CYearIncomes* followed = taxPlan != nullptr ? taxPlan->GetYearIncomes() : nullptr;
    if (followed == nullptr || benefits == nullptr) return;
    CCellA withdrawals;
    for (const bool firstPerson : {true, false}) {
        withdrawals.Clear();
        if (firstPerson || taxPlan->HasSpouse())
            if (CEffGen* portfolio = benefits->GetOwnTaxDefPortfolio(firstPerson)) {
                EffectSelector selector;
                selector.AttachFull(&plan.GetEffectList(EffectList::Inflows), EffKindsWithdrawalsTaxable(), portfolio,
                                    nullptr, nullptr);
                selector.SumIntoSeries(withdrawals, kSumReplace);
            }
        followed->SetWithdrawals(firstPerson, withdrawals);
    }
}

void TaxableIncomeSelf(CSumEff& series, CPlanContext& plan) { TaxableIncomeOf(series, plan, true); }

void TaxableIncomeSpouse(CSumEff& series, CPlanContext& plan) { TaxableIncomeOf(series, plan, false); }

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
