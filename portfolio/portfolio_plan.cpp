/*
 * Finds the portfolio services from a given plan, from the plan holding an object, or from the
 * current plan.
 */
#include "portfolio/portfolio_plan.h"

#include "core/current_plan.h"
#include "core/eff_gen.h"

CPortfolioPlanContext& PortfolioPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().portfolio); }

CPortfolioPlanContext* OwnPortfolioPlan(const CEffGen& object) {
    const CPlanContext* plan = object.GetPlan();
    return plan != nullptr ? plan->GetFacets().portfolio : nullptr;
}

CPortfolioPlanContext* CurrentPortfolioPlan() { return CurrentFacet(&PlanFacets::portfolio); }

bool PortfolioPlanHasSpouse(const CEffGen& object) {
    // The current plan answers only for an object without a plan; a holding plan that lacks the
    // services gives false.
    const CPortfolioPlanContext* plan = object.GetPlan() != nullptr ? OwnPortfolioPlan(object) : CurrentPortfolioPlan();
    return plan != nullptr && plan->HasSpouse();
}
