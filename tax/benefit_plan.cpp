#include "tax/benefit_plan.h"

#include "core/current_plan.h"
#include "plan/salary.h"

CBenefitPlanContext& BenefitPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().benefits); }

CBenefitPlanContext* CurrentBenefitPlan() { return CurrentFacet(&PlanFacets::benefits); }

bool SalaryPays(const CEffGen* generator, SalaryDeduction deduction) {
    // Asked of every inflow of every deduction series: the run-time class
    // record answers without a cast.
    if (generator == nullptr || !generator->IsKindOf(RUNTIME_CLASS(CSalary))) return false;
    const auto* salary = static_cast<const CSalary*>(generator);
    return deduction == SalaryDeduction::Cpp ? salary->GetCppPaid() : salary->GetEiPaid();
}
