#include "portfolio/portfolio_plan.h"

#include "core/current_plan.h"

CPortfolioPlanContext* CurrentPortfolioPlan() { return dynamic_cast<CPortfolioPlanContext*>(CurrentPlan()); }

bool PortfolioPlanHasSpouse() {
    const CPortfolioPlanContext* plan = CurrentPortfolioPlan();
    return plan != nullptr && plan->HasSpouse();
}
