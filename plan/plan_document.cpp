#include "plan/plan_document.h"

#include "core/current_plan.h"
#include "core/eff_gen.h"
#include "plan/info.h"

CPlanDocument* CurrentPlanDocument() { return dynamic_cast<CPlanDocument*>(CurrentPlan()); }

bool PlanHasSpouse() {
    CPlanDocument* doc = CurrentPlanDocument();
    return doc != nullptr && doc->GetInfo().HasSpouse();
}

bool IsSpouseOutOfPlan(const CEffGen& generator) { return generator.IsSpouseOwner() && !PlanHasSpouse(); }

bool CurrentPlanIsRapido() {
    const CPlanDocument* doc = CurrentPlanDocument();
    return doc != nullptr && doc->IsRapidoPlan();
}

void BroadcastToPlan(int event, PlanEventData data) {
    if (CPlanDocument* doc = CurrentPlanDocument()) doc->BroadcastEvent(event, data);
}
