#include "plan/plan_document.h"

#include "core/current_plan.h"

CPlanDocument* CurrentPlanDocument() { return dynamic_cast<CPlanDocument*>(CurrentPlan()); }
