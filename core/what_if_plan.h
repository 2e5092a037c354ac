#pragma once
// CWhatIfPlan: what the what-if assumptions and the Solve It search need of
// the plan being worked on beyond CPlanContext: its recalculation, its
// verdict, the retirement goal's measures of success, the people's tax rates
// and taxable portfolios' returns at a date, and the portfolios that share
// one planned return. The search finds it on the current plan; the plan
// document implements it with its own recalculation and retirement goal.

#include <vector>

#include "core/cell.h"
#include "core/month_date.h"
#include "core/plan_status.h"

class CAssumptionSource;
class CPlanContext;

class CWhatIfPlan {
public:
    virtual ~CWhatIfPlan() = default;

    // Recalculates the projection now. With updateViews every view of the
    // plan is updated afterwards; without (a trial of a search) none redraws.
    // The insurance needs are not recomputed.
    virtual void RecalcPlan(bool updateViews) = 0;
    virtual PlanStatus GetPlanStatus() const = 0;
    // The month the money runs out when the plan fails.
    virtual CSDate GetStatusDate() const = 0;
    // Whether either person still has retirement ahead.
    virtual bool IsRetirementAhead() const = 0;
    // Whether neither person has retired by today.
    virtual bool NobodyRetiredToday() const = 0;
    // The retirement goal's resources left at the end of the plan, in
    // today's dollars (0 or more), and its discounted sum of the yearly
    // deficits of the failing years (0 or less).
    virtual CCell GetResourceTotal() const = 0;
    virtual CCell GetShortfallTotal() const = 0;
    // The person's average income-tax rate in force at the date.
    virtual CCell GetTaxRateAt(bool firstPerson, CSDate date) = 0;
    // The planned return of the person's own taxable portfolio at the date.
    virtual CCell GetTaxablePlannedReturnAt(bool firstPerson, CSDate date) = 0;
    // The assumption sources of the plan's portfolios, in list order.
    virtual std::vector<CAssumptionSource*> GetPortfolioSources() = 0;

    bool IsPlanWorking() const { return IsWorkingStatus(GetPlanStatus()); }
};

// The plan's what-if services, which a plan the search works on has.
CWhatIfPlan& WhatIfPlanOf(const CPlanContext& plan);
// The current plan's what-if services; null without a current plan or when
// the current plan has none.
CWhatIfPlan* CurrentWhatIfPlan();
