#include "interview/model/income_gap.h"

#include "core/app_constants.h"
#include "core/cell_array.h"
#include "core/effect.h"
#include "core/effect_selector.h"
#include "core/kind_sets.h"
#include "core/utilities_growth.h"
#include "document/moxdoc.h"
#include "interview/model/living_estimate.h"
#include "interview/model/rapido_pension.h"
#include "plan/info.h"
#include "plan/pension.h"

namespace {

// The first pension of the list the kinds select, even one out of use.
CCell FirstPensionToday(CMoxDoc& doc, const CFlagSet& kinds) {
    CPensionA& pensions = doc.GetObjectLists().pensions;
    for (int i = 0; i < pensions.GetSize(); ++i) {
        const CPension* pension = pensions.GetPension(i);
        if (pension && pension->GetKinds().IsSelectedBy(kinds)) return PensionAmountToday(*pension);
    }
    return 0.0;
}

// The person's CPP benefit (the first inflow of its kinds) and OAS, each
// by its first year made yearly, in today's dollars.
CCell FirstYearBenefits(CMoxDoc& doc, const CFlagSet& cppKinds, DocSeries oas) {
    const CStrDateA* events = &doc.GetEventDates();
    CCell total = FirstYearMadeYearlyToday(doc.GetSeries(oas), events);
    EffectSelector selector;
    selector.AttachKinds(&doc.GetEffectList(EffectList::Inflows), cppKinds);
    selector.Reset();
    if (!selector.AtEnd()) total += FirstYearMadeYearlyToday(*selector.Current(), events);
    return total;
}

}  // namespace

CCell FirstYearMadeYearly(const CCellA& series, const CStrDateA* events) {
    if (series.IsEmpty()) return 0.0;
    const CSDate start = series.GetStart().Resolve(events);
    const CSDate end = series.GetEnd().Resolve(events);
    if (start.IsUnsetOrInvalid() || end.IsUnsetOrInvalid() || end < start) return 0.0;
    const CCell first = series.GetAtDate(start);
    if (start.GetYear() == end.GetYear()) return first * 12.0 / (end.GetMonth() - start.GetMonth() + 1);
    return first * 12.0 / (13 - start.GetMonth());
}

CCell FirstYearMadeYearlyToday(const CCellA& series, const CStrDateA* events) {
    if (series.IsEmpty()) return 0.0;
    return ToTodaysDollars(FirstYearMadeYearly(series, events).Get(), series.GetStart().Resolve(events));
}

BenefitStartAges BenefitStartAgesOf(const CMoxDoc& doc, bool spouse) {
    const CInfo& people = doc.GetInfo();
    const CAppConstants* constants = GetAppConstants();
    return {spouse ? people.GetSpouseCppStartAge() : people.GetYourCppStartAge(),
            constants ? constants->GetOas().startAge : 0};
}

IncomeGap ComputeIncomeGap(CMoxDoc& doc) {
    doc.Recalc(nullptr, false, false);
    const bool spouse = doc.HasSpouse();
    IncomeGap gap;
    gap.expenses = LivingAmountToday(doc.GetLivingExpensesAfter());
    gap.pensions = FirstPensionToday(doc, PensionKindsSelf());
    gap.benefits = FirstYearBenefits(doc, EffKindsCppBenefit() | EffKindsOwnerSelf(), DocSeries::OasSelf);
    if (spouse) {
        gap.pensions += FirstPensionToday(doc, PensionKindsSpouse());
        gap.benefits += FirstYearBenefits(doc, EffKindsCppBenefit() | EffKindsOwnerSpouse(), DocSeries::OasSpouse);
    }
    const CCell left = gap.expenses - gap.pensions - gap.benefits;
    gap.gap = left > 0.0 ? left : CCell(0.0);
    return gap;
}
