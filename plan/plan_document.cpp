/*
 * Gets from a plan, an object, a list or the current plan to the plan's document facet and puts
 * simple questions to it. The functions come in two families, one asking the current plan and one
 * asking the object's own plan, and they can answer differently for an object held by another plan
 * or by none. A missing plan or document gives null, false or no action, except in PlanDocumentOf,
 * which goes through RequiredFacet.
 */
#include "plan/plan_document.h"

#include "core/current_plan.h"
#include "core/eff_gen.h"
#include "plan/info.h"

CPlanDocument& PlanDocumentOf(const CPlanContext& plan) { return RequiredFacet(plan.GetFacets().document); }

CPlanDocument* ObjectDocument(const CEffGen& object) {
    const CPlanContext* plan = object.GetPlan();
    return plan != nullptr ? plan->GetFacets().document : nullptr;
}

// The fallback depends on the plan, not on the document: an object whose own plan has no document
// gets null, not the current plan's document.
CPlanDocument* ObjectOrCurrentDocument(const CEffGen& object) {
    return object.GetPlan() != nullptr ? ObjectDocument(object) : CurrentPlanDocument();
}

CPlanDocument* ListDocument(const CEffGenA& list) {
    const CPlanContext* plan = list.GetPlan();
    return plan != nullptr ? plan->GetFacets().document : nullptr;
}

CPlanDocument* CurrentPlanDocument() { return CurrentFacet(&PlanFacets::document); }

bool PlanHasSpouse(const CPlanContext& plan) {
    CPlanDocument* doc = plan.GetFacets().document;
    return doc != nullptr && doc->GetInfo().HasSpouse();
}

bool PlanHasSpouse() {
    const CPlanContext* plan = CurrentPlan();
    return plan != nullptr && PlanHasSpouse(*plan);
}

// With no current plan PlanHasSpouse is false, so an object of the spouse then counts as out of
// plan.
bool IsSpouseOutOfPlan(const CEffGen& generator) { return generator.IsSpouseOwner() && !PlanHasSpouse(); }

bool IsSpouseOutOfPlan(const CPlanContext& plan, const CEffGen& generator) {
    return generator.IsSpouseOwner() && !PlanHasSpouse(plan);
}

bool CurrentPlanIsRapido() {
    const CPlanDocument* doc = CurrentPlanDocument();
    return doc != nullptr && doc->IsRapidoPlan();
}

void BroadcastToPlan(int event, PlanEventData data) {
    if (CPlanDocument* doc = CurrentPlanDocument()) doc->BroadcastEvent(event, data);
}

bool OwnPlanHasSpouse(const CEffGen& object) {
    const CPlanContext* plan = object.GetPlan();
    return plan != nullptr && PlanHasSpouse(*plan);
}

bool IsSpouseOutOfOwnPlan(const CEffGen& object) { return object.IsSpouseOwner() && !OwnPlanHasSpouse(object); }

bool OwnPlanIsRapido(const CEffGen& object) {
    const CPlanDocument* doc = ObjectDocument(object);
    return doc != nullptr && doc->IsRapidoPlan();
}

// Sends through the plan context itself, so unlike BroadcastToPlan it also reaches a plan without
// a document.
void BroadcastToOwnPlan(const CEffGen& object, int event, PlanEventData data) {
    if (CPlanContext* plan = object.GetPlan()) plan->BroadcastEvent(event, data);
}
