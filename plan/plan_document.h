#pragma once
// What the plan objects need of the document that holds them, beyond what
// core's CPlanContext gives every effect and date: the people, the
// dependants, the named event dates to set, the plan-wide broadcast and a few
// plan settings. The document stands above the plan objects and implements
// this; tests install a fake. Both sit beside the CPlanContext of the same
// plan, so the current plan answers for both.

#include <vector>

#include "core/month_date.h"
#include "core/plan_event.h"

class CDependentA;
class CEffGenA;
class CInfo;

class CPlanDocument {
public:
    virtual ~CPlanDocument() = default;

    virtual CInfo& GetInfo() = 0;
    virtual CDependentA& GetDependents() = 0;

    // Stores event date k (1-17) resolved; on a change the document
    // broadcasts event 1 with k and the old month. False when nothing changed.
    virtual bool SetEventDate(int k, CSDate date) = 0;
    // Every generator of every list of the plan hears the event.
    virtual void BroadcastEvent(int event, PlanEventData data) = 0;

    virtual bool IsRapidoPlan() const = 0;
    // Both retirement dates (events 1 and 2) are on or before today.
    virtual bool IsEveryoneRetired() const = 0;

    // The lists that may hold objects belonging to a dependant (expenses,
    // accounts, portfolios), in the order they are cleared of them.
    virtual std::vector<CEffGenA*> GetDependantObjectLists() = 0;
};

// The current plan's document side; null when no plan is current or the
// current plan is not a document (a test's fake of core alone).
CPlanDocument* CurrentPlanDocument();
