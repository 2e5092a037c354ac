/*
 * Fetches the what-if services from a plan's facets, as a reference for a given plan or a pointer
 * for the current one.
 */
#include "core/what_if_plan.h"

#include "core/current_plan.h"

CWhatIfPlan& WhatIfPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().whatIf); }

CWhatIfPlan* CurrentWhatIfPlan() { return CurrentFacet(&PlanFacets::whatIf); }
