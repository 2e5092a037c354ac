#pragma once
// The plan document with a verdict the test scripts, for tests of the search's
// mechanics: the plan works while Result (the surplus when 0 or more, a
// shortfall below) allows, a recalculation only counts and calls OnRecalc, and
// the retirement goal's measures are Result.

#include "document/moxdoc.h"

class WhatIfDoc : public CMoxDoc {
public:
    void RecalcPlan(bool) override {
        ++recalcs;
        OnRecalc();
    }
    PlanStatus GetPlanStatus() const override { return Result() >= 0.0 ? 0 : 4; }
    CCell GetResourceTotal() const override { return Result(); }
    CCell GetShortfallTotal() const override { return Result(); }

    virtual double Result() const = 0;

    int recalcs = 0;

protected:
    virtual void OnRecalc() {}
};
