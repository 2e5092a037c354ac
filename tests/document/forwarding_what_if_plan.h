#pragma once
// The document's own what-if plan (its assumptions part), each answer a test
// document may replace: the test document hands this out in its facets in
// place of the part, so that the search and the analysis reach the script.

#include <vector>

#include "document/moxdoc.h"

class ForwardingWhatIfPlan : public CWhatIfPlan {
public:
    explicit ForwardingWhatIfPlan(CMoxDoc& doc) : m_own(doc.GetAssumptions()) {}

    void RecalcPlan(bool updateViews) override { m_own.RecalcPlan(updateViews); }
    PlanStatus GetPlanStatus() const override { return m_own.GetPlanStatus(); }
    CSDate GetStatusDate() const override { return m_own.GetStatusDate(); }
    bool IsRetirementAhead() const override { return m_own.IsRetirementAhead(); }
    bool NobodyRetiredToday() const override { return m_own.NobodyRetiredToday(); }
    CCell GetResourceTotal() const override { return m_own.GetResourceTotal(); }
    CCell GetShortfallTotal() const override { return m_own.GetShortfallTotal(); }
    CCell GetTaxRateAt(bool firstPerson, CSDate date) override { return m_own.GetTaxRateAt(firstPerson, date); }
    CCell GetTaxablePlannedReturnAt(bool firstPerson, CSDate date) override {
        return m_own.GetTaxablePlannedReturnAt(firstPerson, date);
    }
    std::vector<CAssumptionSource*> GetPortfolioSources() override { return m_own.GetPortfolioSources(); }

private:
    CWhatIfPlan& m_own;
};
