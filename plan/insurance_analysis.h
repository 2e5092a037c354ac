#pragma once
// The steps of the insurance-needs analysis that act on the whole plan
// rather than on one person's record (ins_info.h).

#include "core/cell.h"
#include "core/month_date.h"

class CInsurancePlan;

// Every loan current today (started, not yet ended) goes in or out of use;
// taking them out returns the sum of their balances today, which the
// survivors pay off at the death.
CCell SetCurrentLoansInUse(CInsurancePlan& plan, bool inUse);

// The months the survivors' plan must run past the last death (event 17,
// after the insured's death moved to this month) so that it covers what
// still runs then: the special expenses, the analysis's own expenses, the
// special incomes, the personal loans and the education expenses in use,
// the other person's analysis objects left aside. When nothing runs past
// the last death: 1 when that death is this month, else 0.
int16_t PlanExtensionForAnalysis(CInsurancePlan& plan, bool firstPerson);

// The death benefits of the person's policies that have started go in or
// out of use (back in only while the death lies within the policy).
void SetPolicyBenefitsInUse(CInsurancePlan& plan, bool firstPerson, bool inUse);

// The death benefits of the person's policies started by the date (today
// when unset).
CCell GetExistingCoverage(CInsurancePlan& plan, bool firstPerson, CSDate date);
