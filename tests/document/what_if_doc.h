#pragma once
// The plan document as a plan the Solve It search works on: a test gives
// its verdict through Result (a surplus when 0 or more, a shortfall below)
// and may act on every recalculation (OnRecalc); recalculations are counted.

#include <vector>

#include "core/what_if_plan.h"
#include "document/moxdoc.h"

class WhatIfDoc : public CMoxDoc, public CWhatIfPlan {
public:
    void RecalcPlan(bool) override {
        ++recalcs;
        OnRecalc();
    }
    PlanStatus GetPlanStatus() const override { return Result() >= 0.0 ? 0 : 4; }
    CSDate GetStatusDate() const override { return {}; }
    bool IsRetirementAhead() const override { return false; }
    bool NobodyRetiredToday() const override { return false; }
    CCell GetResourceTotal() const override { return Result(); }
    CCell GetShortfallTotal() const override { return Result(); }
    CCell GetTaxRateAt(bool, CSDate) override { return 0.0; }
    CCell GetTaxablePlannedReturnAt(bool, CSDate) override { return 0.0; }
    std::vector<CAssumptionSource*> GetPortfolioSources() override { return {}; }

    virtual double Result() const = 0;

    int recalcs = 0;

protected:
    virtual void OnRecalc() {}
};
