#pragma once
// The plan being worked on, as the model below the plan document sees it.
//
// Dates, rates, asset-class references, effects, effect generators and
// computed series all belong to one plan, but the document that holds the
// plan stands above them (document/). They reach it through CPlanContext,
// which the document implements; core never names the document itself.
//
// The work is given its plan: building effects, filing them, the computed
// series' callbacks and the retirement goal's yearly step take the plan as an
// argument, and an object knows the plan whose list holds it (eff_gen.h), so
// marking it dirty reaches that plan. The plan hands out its typed parts once
// (GetFacets); nothing finds them by a cast.
//
// The current plan remains only for what is not given a plan:
// - the value types that resolve by themselves: a CSDate naming an event
//   date, a RateSpec naming a plan rate, an AssetClassRef; and the what-if
//   steps of core, which search the plan and which no list of a plan holds
//   (an amount filling a series is given the plan whose effects it reads);
// - the application's choice of the active plan (SetCurrentPlan), and a plan
//   going away, which stops being current;
// - what works on objects no list holds yet: constructors and factories,
//   a copy edited alone, reports, loading;
// - the plan's records that are no list's objects (the insurance records,
//   the tax settings); the people know their plan as its objects do.
// tests/layering/check_plan_lookups.cmake counts these uses file by file.
// The document opens a ScopedCurrentPlan of itself around each of its
// operations, so that they resolve to it; every other change of the current
// plan is such a scope too, which restores the previous plan when the work
// ends. Tests install fakes the same way.

#include <string>

#include "core/cell.h"
#include "core/doc_dirty.h"
#include "core/doc_series.h"
#include "core/effect_list.h"
#include "core/flag_set.h"
#include "core/plan_event.h"
#include "core/plan_facets.h"

class CAssetClass;
class CEffGen;
class CEffectA;
class CRecalcContext;
class CStrDateA;
class CSumEff;

// The plan's named rates (entry 0 is inflation): a name and a current value,
// a rate as a fraction.
class CNamedRateSource {
public:
    virtual ~CNamedRateSource() = default;
    virtual int GetCount() const = 0;
    virtual std::string GetName(int index) const = 0;
    virtual CCell GetRate(int index) const = 0;
};

// The asset classes an AssetClassRef names: the application's built-in table
// and the plan's own list.
class CAssetClassSource {
public:
    virtual ~CAssetClassSource() = default;
    virtual int GetBuiltInCount() const = 0;
    virtual CAssetClass* GetBuiltIn(int index) const = 0;
    virtual int GetPlanCount() const = 0;
    virtual CAssetClass* GetPlanClass(int index) const = 0;
};

// Scenario bit 120 marks the insurance-analysis objects, which stay out of the
// ordinary projection: the excluded kinds of a plan that has not changed them.
constexpr CFlagSet DefaultExcludedKinds() { return CFlagSet::Of({120}); }

class CPlanContext {
public:
    virtual ~CPlanContext() = default;

    // What the value types resolve through; null when the plan has none.
    // Event date k (1-17) is entry k - 1 of the event-date list.
    virtual const CStrDateA* GetEventDateSource() const = 0;
    virtual const CNamedRateSource* GetNamedRateSource() const = 0;
    virtual const CAssetClassSource* GetAssetClassSource() const = 0;

    // The plan's change word: every change to an object of the plan reports
    // its bits here (see doc_dirty.h).
    virtual void SetDirty(DocDirtyFlags bits) = 0;
    // Generators whose kinds meet this set build no effects.
    virtual const CFlagSet& GetExcludedKinds() const = 0;
    virtual CEffectA& GetEffectList(EffectList list) = 0;
    // The plan's computed series, which compute callbacks read one another by.
    virtual CSumEff& GetSeries(DocSeries series) = 0;
    // Every generator of the plan hears the plan-wide change (plan_event.h).
    virtual void BroadcastEvent(int event, PlanEventData data) = 0;
    // The plan's typed parts, the same record for the plan's whole life.
    virtual const PlanFacets& GetFacets() const = 0;
    // The working state of the plan's recalculation (recalc_context.h): the
    // series and the yearly steps find their buffers and caches there.
    virtual CRecalcContext& GetRecalcContext() = 0;
};

// The current plan; null when none is.
CPlanContext* CurrentPlan();
// Makes the plan (or none) current until the next change.
void SetCurrentPlan(CPlanContext* plan);

// A typed part of the current plan; null without a plan or without the part.
template <typename Facet>
Facet* CurrentFacet(Facet* PlanFacets::*part) {
    const CPlanContext* plan = CurrentPlan();
    return plan != nullptr ? plan->GetFacets().*part : nullptr;
}

// What the value types read of the current plan; null without a plan.
const CNamedRateSource* CurrentNamedRates();
const CAssetClassSource* CurrentAssetClasses();
// The event dates of the plan whose list holds the object; while no list
// holds it (an object being made, or a copy edited alone), the current plan's.
const CStrDateA* ObjectEventDates(const CEffGen& object);

// Makes a plan (or none) current for one scope and restores the previous one
// after it, on every exit path.
class ScopedCurrentPlan {
public:
    explicit ScopedCurrentPlan(CPlanContext* plan);
    ~ScopedCurrentPlan();
    ScopedCurrentPlan(const ScopedCurrentPlan&) = delete;
    ScopedCurrentPlan& operator=(const ScopedCurrentPlan&) = delete;

private:
    CPlanContext* m_previous;
};
