#pragma once
// CInsPlanStateGuard: the plan values one run of the insurance-needs analysis
// changes to turn the plan into the survivors' plan, recorded when the run
// starts and written back when the guard goes: the sell-for-shortfalls flag,
// the living-expense stop date, the plan extension, the insured's birth date
// and then the life expectancy (which the birth date's setter recomputed),
// the excluded scenario kinds; and every loan's own in-use flag, so that a
// loan left out of use stays out.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/flag_set.h"
#include "core/month_date.h"

class CInsurancePlan;
class CLoan;
class CPlanContext;

class CInsPlanStateGuard {
public:
    // The insurance services and the context of one plan, the same document
    // seen through its two interfaces.
    CInsPlanStateGuard(CInsurancePlan& plan, CPlanContext& context, bool firstPerson);
    // Restores everything; never throws.
    ~CInsPlanStateGuard();
    CInsPlanStateGuard(const CInsPlanStateGuard&) = delete;
    CInsPlanStateGuard& operator=(const CInsPlanStateGuard&) = delete;

    // Every loan still in the plan gets back the in-use flag it had.
    void RestoreLoans();

private:
    void Restore();

    CInsurancePlan& m_plan;
    CPlanContext& m_context;
    CSDate m_livingExpenseStop;
    std::string m_birthDate;
    bool m_sellForShortfalls;
    CFlagSet m_excludedKinds;
    int16_t m_deathAge;
    bool m_firstPerson;
    int16_t m_planExtension;
    std::vector<std::pair<const CLoan*, uint32_t>> m_loans;
};
