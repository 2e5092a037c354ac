#pragma once
// A current plan that also answers the what-if services: its verdict and
// measures come from fields a test sets, or from Recalculate, which a test
// plan overrides to compute them from its model; recalculations are counted.

#include <array>
#include <vector>

#include "core/what_if_plan.h"
#include "fake_plan.h"

class FakeWhatIfPlan : public FakePlan, public CWhatIfPlan {
public:
    explicit FakeWhatIfPlan(const CStrDateA* events = nullptr) : FakePlan(events) { facets.whatIf = this; }

    void RecalcPlan(bool updateViews) override {
        ++recalcs;
        if (updateViews) ++fullRecalcs;
        lastWasFull = updateViews;
        Recalculate();
    }
    PlanStatus GetPlanStatus() const override { return status; }
    CSDate GetStatusDate() const override { return statusDate; }
    bool IsRetirementAhead() const override { return retirementAhead; }
    bool NobodyRetiredToday() const override { return nobodyRetired; }
    CCell GetResourceTotal() const override { return surplus; }
    CCell GetShortfallTotal() const override { return shortfall; }
    CCell GetTaxRateAt(bool firstPerson, CSDate) override { return taxRates[firstPerson ? 0 : 1]; }
    CCell GetTaxablePlannedReturnAt(bool firstPerson, CSDate) override { return returns[firstPerson ? 0 : 1]; }
    std::vector<CAssumptionSource*> GetPortfolioSources() override { return portfolios; }

    PlanStatus status = 0;
    CSDate statusDate;
    bool retirementAhead = true;
    bool nobodyRetired = true;
    CCell surplus;
    CCell shortfall;
    // The first person's, then the spouse's.
    std::array<CCell, 2> taxRates{};
    std::array<CCell, 2> returns{};
    std::vector<CAssumptionSource*> portfolios;
    int recalcs = 0;
    int fullRecalcs = 0;
    bool lastWasFull = false;

protected:
    // What a recalculation computes: nothing here.
    virtual void Recalculate() {}
};
