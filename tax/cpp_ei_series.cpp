#include "tax/cpp_ei_series.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/app_constants.h"
#include "core/current_plan.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/plan_error.h"
#include "core/recalc_context.h"
#include "core/sum_eff.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "core/year_flags.h"
#include "tax/benefit_plan.h"
#include "tax/tax_plan.h"
#include "tax/yearly_figures.h"

namespace {

constexpr uint32_t kCppSeriesNameText = 50045;  // "%1 Canada Pension Plan Contributions"
constexpr uint32_t kEiSeriesNameText = 50060;   // "%1 employment insurance premiums"
constexpr int kCppFirstAge = 18;
constexpr int kCppLastAge = 70;

// Reason bits of the yearly reason table: employment and self-employment
// earnings of the first person (15, 16) and of the spouse (17, 18).
int EmploymentReason(bool firstPerson) { return firstPerson ? 15 : 17; }
int SelfEmploymentReason(bool firstPerson) { return firstPerson ? 16 : 18; }

bool HoldsAmount(const CCellA& series) { return series.HasNonZeroBetween(CSDate(), CSDate()); }

// The years both kinds of earnings cover: e's, widened by s's when s holds
// an amount.
void EarningsRange(const CCellA& e, const CCellA& s, CSDate& start, CSDate& end) {
    start = e.GetStart();
    end = e.GetEnd();
    if (e.IsEmpty()) start = end = CSDate();
    if (!HoldsAmount(s)) return;
    if (start.IsUnset() || s.GetStart() < start) start = s.GetStart();
    if (end.IsUnset() || s.GetEnd() > end) end = s.GetEnd();
}

// The person's employment and self-employment earnings whose salary pays
// the deduction, each summed in list order into a series the caller keeps,
// in one walk of the inflows. The matches are gathered in the caller's
// buffers and each sum sized once for all of them (SumEffects), which gives
// the cells of adding them one by one.
void SumEarnings(CPlanContext& plan, const CFlagSet& owner, SalaryDeduction deduction, CCellA& employment,
                 CCellA& selfEmployment, std::array<std::vector<const CEffect*>, 2>& matches) {
    const CKindFilter employed(CFlagSet::Of({0, 6, 8}) | owner);
    const CKindFilter selfEmployed(CFlagSet::Of({0, 6, 9}) | owner);
    matches[0].clear();
    matches[1].clear();
    const CEffectA& inflows = plan.GetEffectList(EffectList::Inflows);
    const int count = inflows.GetSize();
    for (int i = 0; i < count; ++i) {
        const CEffect* effect = inflows.GetEffect(i);
        const bool isEmployment = employed.Selects(effect->GetKinds());
        const bool isSelfEmployment = selfEmployed.Selects(effect->GetKinds());
        if (!(isEmployment || isSelfEmployment) || !SalaryPays(effect->GetGenerator(), deduction)) continue;
        if (isEmployment) matches[0].push_back(effect);
        if (isSelfEmployment) matches[1].push_back(effect);
    }
    SumEffects(employment, matches[0]);
    SumEffects(selfEmployment, matches[1]);
}

// A series' name as last made, with what it was made from.
struct MadeName {
    std::string text;
    std::string person;
    std::string name;
};

// What the deduction series keep from one computation to the next, in the
// plan's recalculation context: the earnings' buffers (each use empties
// them first), the name text loaded and each series' name as last made.
struct DeductionSeriesState : CRecalcState {
    static constexpr RecalcSlot kSlot = RecalcSlot::DeductionSeries;
    CCellA employment;
    CCellA selfEmployment;
    // The earnings' effects, gathered for the two sums.
    std::array<std::vector<const CEffect*>, 2> matches;
    std::array<MadeName, 4> made;
    std::string text;
};

// The series' name: the text's marker filled with the person's name. Made
// in the name's own buffer, which serves every recalculation; a name that
// is still the one made last time from the same text and person (the slot
// tells the four series apart) is left as it is.
void NameSeries(DeductionSeriesState& state, std::string& name, uint32_t textId, const std::string& person,
                size_t slot) {
    LoadResString(state.text, textId);
    MadeName& made = state.made[slot];
    if (state.text == made.text && person == made.person && name == made.name) return;
    name = state.text;
    FormatInPlace(name, person);
    made.text = state.text;
    made.person = person;
    made.name = name;
}

void CalcDeductionSeries(CSumEff& series, CPlanContext& plan, bool firstPerson, SalaryDeduction deduction) {
    CBenefitPlanContext* benefits = plan.GetFacets().benefits;
    const CTaxPlanContext* taxPlan = plan.GetFacets().tax;
    DeductionSeriesState& state = plan.GetRecalcContext().Get<DeductionSeriesState>();
    if (benefits != nullptr) {
        const bool cpp = deduction == SalaryDeduction::Cpp;
        NameSeries(state, series.GetName(), cpp ? kCppSeriesNameText : kEiSeriesNameText,
                   benefits->GetPersonName(firstPerson), (cpp ? 0 : 2) + (firstPerson ? 0 : 1));
    }
    series.Clear();
    if (!RequirePlan(taxPlan, "the CPP and EI deductions") || !RequirePlan(benefits, "the CPP and EI deductions"))
        return;
    if (!firstPerson && !taxPlan->HasSpouse()) return;

    const CFlagSet owner = firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse();
    CCellA& e = state.employment;
    CCellA& s = state.selfEmployment;
    SumEarnings(plan, owner, deduction, e, s, state.matches);
    CYearFlagsA& reasons = benefits->GetAuditCells();
    reasons.SetFlagsInRange(e, EmploymentReason(firstPerson), true, CSDate(), CSDate());
    reasons.SetFlagsInRange(s, SelfEmploymentReason(firstPerson), true, CSDate(), CSDate());

    if (deduction == SalaryDeduction::Cpp) {
        const CSDate birth = CSDate::MakeSymbolic(firstPerson ? 7 : 8).Resolve(plan.GetEventDateSource());
        const int startAge = benefits->GetCppStartAge(firstPerson);
        CutToCppYears(e, birth, startAge);
        CutToCppYears(s, birth, startAge);
        CalcCppSeries(e, s, series, &YearlyFiguresOf(plan), TodaySDate());
    } else {
        CalcEiSeries(e, s, series, &YearlyFiguresOf(plan));
    }
}

}  // namespace

void CutToCppYears(CCellA& earnings, CSDate birth, int startAge) {
    if (!HoldsAmount(earnings)) return;
    const CSDate from = birth.PlusMonths(12 * kCppFirstAge);
    CSDate to = birth.PlusMonths(12 * kCppLastAge);
    const CSDate cppStart = birth.PlusMonths(12 * startAge + 1);
    if (to > cppStart) to = cppStart;
    // Whole years: the years of from and to keep their cells.
    if (earnings.GetEnd().GetYear() < from.GetYear() || earnings.GetStart().GetYear() > to.GetYear()) {
        earnings.Clear();
        return;
    }
    if (earnings.GetStart() < from) earnings.SetStart(from);
    if (earnings.GetEnd() > to) earnings.SetEnd(to);
}

void CalcCppSeries(const CCellA& e, const CCellA& s, CCellA& series, CYearlyFigures* figures, CSDate today) {
    series.Clear();
    CSDate start, end;
    EarningsRange(e, s, start, end);
    const CAppConstants* constants = GetAppConstants();
    if (start.IsUnset() || end.IsUnset() || constants == nullptr) return;
    const CppConstants& cpp = constants->GetCpp();
    // Filled here only when the figures keep none.
    std::array<CCellA, 3> own;
    const CCellA& ympe = KeptOrFilledFigureSeries(figures, cpp.ympe, start, end, own[0]);
    const CCellA& ybe = KeptOrFilledFigureSeries(figures, cpp.ybe, start, end, own[1]);
    const CCellA& rate = KeptOrFilledFigureSeries(figures, cpp.contributionRate, start, end, own[2]);
    const bool selfEmployed = HoldsAmount(s);

    series.SetStart(start);
    series.SetEnd(end);
    const int eFirst = e.YearIndex(series.GetStart());
    const int sFirst = s.YearIndex(series.GetStart());
    // Earnings that start in the plan's first year, no earlier than today,
    // are those of its months alone: a December plan earns one month and is
    // exempt a twelfth of the year's YBE, not all of it.
    const bool firstYearPart = !today.IsUnsetOrInvalid() && start.GetYear() == today.GetYear() && !(start < today);
    const double firstYearShare = firstYearPart ? (13 - today.GetMonth()) / 12.0 : 1.0;
    for (int i = 0; i < series.GetCount(); ++i) {
        const double earned = e[eFirst + i].Value();
        const double covered = std::min(earned, ympe[i].Value());
        const double exemption = i == 0 ? ybe[i].Value() * firstYearShare : ybe[i].Value();
        double contribution = std::max(covered - exemption, 0.0) * rate[i].Value();
        if (selfEmployed) {
            const double room = std::max(ympe[i].Value() - earned, 0.0);
            const double exemptionLeft = std::max(exemption - covered, 0.0);
            contribution +=
                2.0 * rate[i].Value() * std::max(std::min(s[sFirst + i].Value(), room) - exemptionLeft, 0.0);
        }
        series.SetAt(i, contribution);
    }
}

void CalcEiSeries(const CCellA& e, const CCellA& s, CCellA& series, CYearlyFigures* figures) {
    series.Clear();
    CSDate start, end;
    EarningsRange(e, s, start, end);
    const CAppConstants* constants = GetAppConstants();
    if (start.IsUnset() || end.IsUnset() || constants == nullptr) return;
    const EiConstants& ei = constants->GetEi();
    const double rate = ei.rate.Value();
    // Filled here only when the figures keep none.
    std::array<CCellA, 2> own;
    const CCellA& maximum = KeptOrFilledFigureSeries(figures, ei.maxEarnings, start, end, own[0]);
    const CCellA& minimum = KeptOrFilledFigureSeries(figures, ei.minEarnings, start, end, own[1]);

    series.SetStart(start);
    series.SetEnd(end);
    const int eFirst = e.YearIndex(series.GetStart());
    const int sFirst = s.YearIndex(series.GetStart());
    for (int i = 0; i < series.GetCount(); ++i) {
        const double earned = e[eFirst + i].Value();
        const double insured = std::min(earned, maximum[i].Value());
        const double selfInsured = std::min(s[sFirst + i].Value(), std::max(maximum[i].Value() - earned, 0.0));
        const bool due = insured + selfInsured > minimum[i].Value();
        series.SetAt(i, due ? rate * insured + 2.0 * rate * selfInsured : 0.0);
    }
}

CFlagSet DeductionReasons() {
    return CFlagSet::Of(
        {EmploymentReason(true), SelfEmploymentReason(true), EmploymentReason(false), SelfEmploymentReason(false)});
}

void CppContributionsSelf(CSumEff& series, CPlanContext& plan) {
    CalcDeductionSeries(series, plan, true, SalaryDeduction::Cpp);
}
void CppContributionsSpouse(CSumEff& series, CPlanContext& plan) {
    CalcDeductionSeries(series, plan, false, SalaryDeduction::Cpp);
}
void EiPremiumsSelf(CSumEff& series, CPlanContext& plan) {
    CalcDeductionSeries(series, plan, true, SalaryDeduction::Ei);
}
void EiPremiumsSpouse(CSumEff& series, CPlanContext& plan) {
    CalcDeductionSeries(series, plan, false, SalaryDeduction::Ei);
}
