#include "tax/tax_plan.h"

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "tax/tax_info.h"

CTaxPlanContext& TaxPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().tax); }

CTaxPlanContext* CurrentTaxPlan() { return CurrentFacet(&PlanFacets::tax); }

PersonTaxRates TaxRatesOf(CTaxPlanContext& plan, bool firstPerson, const CStrDateA* events) {
    PersonTaxRates rates;
    rates.beforeRetirement = plan.GetTaxInfo(firstPerson, TaxPeriod::BeforeRetirement).GetAverageRate();
    rates.inRetirement = plan.GetTaxInfo(firstPerson, TaxPeriod::InRetirement).GetAverageRate();
    rates.retirement = (firstPerson ? CSDate::YouRetire() : CSDate::SpouseRetire()).Resolve(events).GetRaw();
    return rates;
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
