#include "tax/benefit_plan.h"

#include "core/current_plan.h"

CBenefitPlanContext* CurrentBenefitPlan() { return dynamic_cast<CBenefitPlanContext*>(CurrentPlan()); }
