#include "core/what_if_plan.h"

#include "core/current_plan.h"

CWhatIfPlan* CurrentWhatIfPlan() { return dynamic_cast<CWhatIfPlan*>(CurrentPlan()); }
