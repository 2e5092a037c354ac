#pragma once
// CRetirementStep: the yearly step the document's recalculation runs on the
// retirement goal, once a year from today to the month before the End of
// Plan, with the plan's year flags. The goal implements it; the goal's
// FinishProjection (CGoal) follows the last step.

#include "core/month_date.h"

class CPlanContext;
class CYearFlagsA;

class CRetirementStep {
public:
    virtual ~CRetirementStep() = default;
    virtual void ProcessYear(CPlanContext& plan, CSDate cur, CYearFlagsA& flags) = 0;
};
