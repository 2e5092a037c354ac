// The document as the plan the what-if search and the insurance-needs
// analysis work on (the assumptions part's CWhatIfPlan): its own
// recalculation, its verdict, the retirement goal's measures of success, the
// people's tax rates and the returns of their taxable portfolios.

#include "document/doc_assumptions.h"
#include "document/doc_object_lists.h"
#include "document/doc_projection.h"
#include "document/doc_tax_settings.h"
#include "plan/retire.h"
#include "portfolio/person_predicates.h"

// A trial of a search, or the analysis's own recalculation: the insurance
// needs are never recomputed from inside them.
void CDocAssumptions::RecalcPlan(bool updateViews) { m_projection.Recalc(nullptr, false, updateViews); }

// The verdict as the plan's document gives it, which a test's document may
// script.
PlanStatus CDocAssumptions::GetPlanStatus() const { return PlanDocumentOf(m_plan).GetPlanStatus(); }

CSDate CDocAssumptions::GetStatusDate() const { return m_projection.GetStatusDate(); }

bool CDocAssumptions::IsRetirementAhead() const {
    return ::IsRetirementAhead(HasSpouse(), m_plan.GetEventDateSource());
}

bool CDocAssumptions::NobodyRetiredToday() const {
    return ::NobodyRetiredToday(HasSpouse(), m_plan.GetEventDateSource());
}

CCell CDocAssumptions::GetResourceTotal() const {
    const CRetire* goal = m_objects.GetRetireGoal();
    return goal != nullptr ? goal->GetResourceTotal() : CCell(0.0);
}

CCell CDocAssumptions::GetShortfallTotal() const {
    const CRetire* goal = m_objects.GetRetireGoal();
    return goal != nullptr ? goal->GetShortfallTotal() : CCell(0.0);
}

CCell CDocAssumptions::GetTaxRateAt(bool firstPerson, CSDate date) {
    return m_taxSettings.GetTaxRateAt(firstPerson, date);
}

CCell CDocAssumptions::GetTaxablePlannedReturnAt(bool firstPerson, CSDate date) {
    // The portfolio's planned returns may name event dates of this plan.
    ScopedCurrentPlan current(&m_plan);
    return PlanDocumentOf(m_plan).GetTaxablePortReturnAt(!firstPerson, date);
}

std::vector<CAssumptionSource*> CDocAssumptions::GetPortfolioSources() {
    std::vector<CAssumptionSource*> sources;
    const CEffGenA& portfolios = m_objects.portfolios;
    sources.reserve(static_cast<size_t>(portfolios.GetSize()));
    for (int i = 0; i < portfolios.GetSize(); ++i)
        if (CEffGen* portfolio = portfolios.GetGenerator(i)) sources.push_back(portfolio);
    return sources;
}
