/*
 * Keeps a copy of the plan values that an insurance-needs run overwrites and writes them back when
 * the object is destroyed. The constructor reads the values, so it must run before the first
 * change. The plan and its context are held by reference and must outlive the guard. Loan flags
 * can also be put back early through RestoreLoans; the destructor then writes the same recorded
 * flags again.
 */
#include "plan/ins_plan_state_guard.h"

#include "core/current_plan.h"
#include "plan/info.h"
#include "plan/insurance_plan.h"
#include "plan/loan.h"

CInsPlanStateGuard::CInsPlanStateGuard(CInsurancePlan& plan, CPlanContext& context, bool firstPerson)
    : m_plan(plan), m_context(context), m_livingExpenseStop(plan.GetLivingExpenseStopDate()),
      m_sellForShortfalls(plan.GetSellInvestmentsForShortfalls()), m_excludedKinds(plan.GetExcludedKinds()),
      m_firstPerson(firstPerson) {
    const CInfo& info = plan.GetInfo();
    // Kept as text, the form the setters in Restore take.
    m_birthDate = firstPerson ? info.GetYourBirthDateText() : info.GetSpouseBirthDateText();
    m_deathAge = firstPerson ? info.GetYourDeathAge() : info.GetSpouseDeathAge();
    m_planExtension = info.GetPlanExtensionMonths();
    const CLoanA& loans = plan.GetLoanList();
    for (int i = 0; i < loans.GetSize(); ++i)
        if (const CLoan* loan = loans.GetLoan(i)) m_loans.emplace_back(loan, loan->GetInUse());
}

CInsPlanStateGuard::~CInsPlanStateGuard() {
    try {
        Restore();
    } catch (...) {
        // A destructor reports nothing; what could be put back is.
    }
}

void CInsPlanStateGuard::RestoreLoans() {
    CLoanA& loans = m_plan.GetLoanList();
    for (const auto& [loan, inUse] : m_loans) {
        // The recorded pointer serves as a search key and the loan is reached through its index,
        // so one removed during the run is skipped.
        const int index = loans.Find(loan);
        if (index >= 0) loans.GetLoan(index)->SetInUse(inUse);
    }
}

void CInsPlanStateGuard::Restore() {
    // The setters below reach the plan through the current plan.
    ScopedCurrentPlan current(&m_context);
    // Loans come first, so they have their flags back even if a later setter throws.
    RestoreLoans();
    m_plan.SetSellInvestmentsForShortfalls(m_sellForShortfalls);
    m_plan.SetLivingExpenseStopDate(m_livingExpenseStop);
    CInfo& info = m_plan.GetInfo();
    info.SetPlanExtensionMonths(m_planExtension);
    if (m_firstPerson) {
        info.SetYourBirthDate(m_birthDate);
        info.SetYourDeathAge(m_deathAge);
    } else {
        info.SetSpouseBirthDate(m_birthDate);
        info.SetSpouseDeathAge(m_deathAge);
    }
    m_plan.SetExcludedKinds(m_excludedKinds);
}
