#include "tax/benefit_plan.h"

#include "core/current_plan.h"
#include "plan/salary.h"

CBenefitPlanContext& BenefitPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().benefits); }

CBenefitPlanContext* CurrentBenefitPlan() { return CurrentFacet(&PlanFacets::benefits); }

bool SalaryPays(const CEffGen* generator, SalaryDeduction deduction) {
    const auto* salary = dynamic_cast<const CSalary*>(generator);
    if (salary == nullptr) return false;
    return deduction == SalaryDeduction::Cpp ? salary->GetCppPaid() : salary->GetEiPaid();
}
