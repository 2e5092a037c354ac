// The document as the plan the what-if search and the insurance-needs
// analysis work on: its own recalculation, its verdict, the retirement
// goal's measures of success, the people's tax rates and the returns of
// their taxable portfolios.

#include "document/moxdoc.h"
#include "plan/retire.h"
#include "portfolio/person_predicates.h"

// A trial of a search, or the analysis's own recalculation: the insurance
// needs are never recomputed from inside them.
void CMoxDoc::RecalcPlan(bool updateViews) { Recalc(nullptr, false, updateViews); }

bool CMoxDoc::IsRetirementAhead() const { return ::IsRetirementAhead(HasSpouse(), &m_eventDates); }

const CRetire* CMoxDoc::GetRetireGoal() const {
    return m_objects.goals.GetSize() > 0 ? dynamic_cast<const CRetire*>(m_objects.goals.GetGoal(0)) : nullptr;
}

CCell CMoxDoc::GetResourceTotal() const {
    const CRetire* goal = GetRetireGoal();
    return goal != nullptr ? goal->GetResourceTotal() : CCell(0.0);
}

CCell CMoxDoc::GetShortfallTotal() const {
    const CRetire* goal = GetRetireGoal();
    return goal != nullptr ? goal->GetShortfallTotal() : CCell(0.0);
}

CCell CMoxDoc::GetTaxRateAt(bool firstPerson, CSDate date) {
    return firstPerson ? GetTaxRateSelfAt(date) : GetTaxRateSpouseAt(date);
}

CCell CMoxDoc::GetTaxablePlannedReturnAt(bool firstPerson, CSDate date) {
    // The portfolio's planned returns may name event dates of this plan.
    ScopedCurrentPlan current(this);
    return GetTaxablePortReturnAt(!firstPerson, date);
}

std::vector<CAssumptionSource*> CMoxDoc::GetPortfolioSources() {
    std::vector<CAssumptionSource*> sources;
    sources.reserve(static_cast<size_t>(m_objects.portfolios.GetSize()));
    for (int i = 0; i < m_objects.portfolios.GetSize(); ++i)
        if (CEffGen* portfolio = m_objects.portfolios.GetGenerator(i)) sources.push_back(portfolio);
    return sources;
}
