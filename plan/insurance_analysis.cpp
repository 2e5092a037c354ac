/*
 * Adjusts a plan for the insurance-needs analysis and measures it, by walking its loans, policies,
 * expenses and incomes. Taking loans and benefits out of use changes the objects themselves, and
 * nothing here puts them back until the same function is called with the opposite flag. The
 * extension skips objects out of use, so what was switched before the call affects its result.
 */
#include "plan/insurance_analysis.h"

#include "core/current_plan.h"
#include "core/kind_sets.h"
#include "plan/expense.h"
#include "plan/income.h"
#include "plan/insurance.h"
#include "plan/insurance_plan.h"
#include "plan/loan.h"

CInsurancePlan& InsurancePlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().insurance); }

CInsurancePlan* CurrentInsurancePlan() { return CurrentFacet(&PlanFacets::insurance); }

namespace {

// A policy of the person that has started by the date.
template <typename Action>
void ForEachStartedPolicy(CInsurancePlan& plan, bool firstPerson, CSDate date, Action action) {
    CInsuranceA& policies = plan.GetInsuranceList();
    for (int i = 0; i < policies.GetSize(); ++i) {
        CInsurance* policy = policies.GetPolicy(i);
        if (policy != nullptr && policy->IsInsuredFirstPerson() == firstPerson &&
            !MonthBefore(date, policy->GetStartDate(), ObjectEventDates(*policy)))
            action(*policy);
    }
}

}  // namespace

CCell SetCurrentLoansInUse(CInsurancePlan& plan, bool inUse) {
    const CSDate today = TodaySDate();
    CCell total = 0.0;
    CLoanA& loans = plan.GetLoanList();
    for (int i = 0; i < loans.GetSize(); ++i) {
        CLoan* loan = loans.GetLoan(i);
        if (loan == nullptr || !loan->GetKinds().IsSelectedBy(AllLoanKinds())) continue;
        const CStrDateA* events = ObjectEventDates(*loan);
        // Compared by month, so a loan that starts or ends this month is still current.
        if (MonthBefore(today, loan->GetStartDate(), events) || MonthBefore(loan->GetEndDate(), today, events))
            continue;
        loan->SetInUse(inUse ? 1 : 0);
        // The balance is added whether or not the loan was in use before; the unset date asks for
        // today's.
        if (!inUse) total += loan->BalanceAt(CSDate(), false);
    }
    return total;
}

int16_t PlanExtensionForAnalysis(CInsurancePlan& plan, bool firstPerson) {
    const CSDate today = TodaySDate();
    const CFlagSet otherAnalysis = firstPerson ? EffKindsSpouseAnalysisObjects() : EffKindsYourAnalysisObjects();
    // Starting from today keeps objects that have already ended from lowering the result.
    CSDate latest = today;
    const auto raise = [&](const CEffGenA& list, const CFlagSet& kinds) {
        for (int i = 0; i < list.GetSize(); ++i) {
            const auto* object = dynamic_cast<const CFinObj*>(list.GetGenerator(i));
            if (object == nullptr || !object->IsInUse() || !object->GetKinds().IsSelectedBy(kinds)) continue;
            // One shared bit is enough to leave the object out.
            if (!(object->GetKinds() & otherAnalysis).IsEmpty()) continue;
            // A loan ends with its term, not at the end date it stores.
            const auto* loan = dynamic_cast<const CLoan*>(object);
            const CSDate end =
                (loan != nullptr ? loan->GetEndDate() : object->GetEndDate()).Resolve(ObjectEventDates(*object));
            if (end > latest) latest = end;
        }
    };
    raise(plan.GetExpenseArray(), EffKindsSpecialExpenses());
    raise(plan.GetExpenseArray(), EffKindsInsAnalysisExpenses());
    raise(plan.GetIncomeList(), SpecialIncomeKinds());
    raise(plan.GetLoanList(), EffKindsPersonalLoans());
    raise(plan.GetExpenseArray(), EffKindsEducationCosts());
    const CSDate lastDeath = EventDate17Ref().Resolve(plan.GetEventDates());
    // With the last death in June 2030 and an expense running to June 2034, the result is 48
    // months. An object ending in the month of the death adds nothing.
    if (latest > lastDeath) return static_cast<int16_t>(latest.MonthsSince(lastDeath));
    return lastDeath == today ? 1 : 0;
}

void SetPolicyBenefitsInUse(CInsurancePlan& plan, bool firstPerson, bool inUse) {
    ForEachStartedPolicy(plan, firstPerson, TodaySDate(), [&](CInsurance& policy) { policy.SetBenefitInUse(inUse); });
}

CCell GetExistingCoverage(CInsurancePlan& plan, bool firstPerson, CSDate date) {
    CCell total = 0.0;
    // The date is resolved once with the plan's events; each policy's start is then compared by
    // month, so one starting in that month counts.
    const CSDate until = date.IsUnsetOrInvalid() ? TodaySDate() : date.Resolve(plan.GetEventDates());
    ForEachStartedPolicy(plan, firstPerson, until,
                         [&](const CInsurance& policy) { total += policy.GetDeathBenefit(); });
    return total;
}
