#include "tax/tax_plan.h"

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "tax/tax_info.h"

CTaxPlanContext& TaxPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().tax); }

CTaxPlanContext* CurrentTaxPlan() { return CurrentFacet(&PlanFacets::tax); }

CCell TaxRateAt(CTaxPlanContext& plan, bool firstPerson, CSDate date) {
    const CSDate retirement = firstPerson ? CSDate::YouRetire() : CSDate::SpouseRetire();
    const TaxPeriod period = date <= retirement ? TaxPeriod::BeforeRetirement : TaxPeriod::InRetirement;
    return plan.GetTaxInfo(firstPerson, period).GetAverageRate();
}

CCell SalaryIncomeToday(const CTaxPlanContext& plan, bool firstPerson) {
    const CFlagSet wanted = EffKindsEarnings() | (firstPerson ? EffKindsOwnerSelf() : EffKindsOwnerSpouse());
    const CSDate today = TodaySDate();
    CCell sum;
    for (const IncomeToday& income : plan.GetIncomesToday()) {
        if (income.kinds.IsSelectedBy(wanted) && income.start <= today && today <= income.end)
            sum += income.amountToday;
    }
    return sum;
}
