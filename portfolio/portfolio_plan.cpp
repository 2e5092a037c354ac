#include "portfolio/portfolio_plan.h"

#include "core/current_plan.h"

CPortfolioPlanContext& PortfolioPlanOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().portfolio); }

CPortfolioPlanContext* CurrentPortfolioPlan() { return CurrentFacet(&PlanFacets::portfolio); }

bool PortfolioPlanHasSpouse() {
    const CPortfolioPlanContext* plan = CurrentPortfolioPlan();
    return plan != nullptr && plan->HasSpouse();
}
