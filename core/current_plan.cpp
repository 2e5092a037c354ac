#include "core/current_plan.h"

#include "core/eff_gen.h"

namespace {
// Each thread's own: a scope a thread opens serves that thread's work, so
// that two plans recalculated at once on two threads resolve each to its
// own plan. The windows all run on one thread.
thread_local CPlanContext* g_currentPlan = nullptr;
}  // namespace

CPlanContext* CurrentPlan() { return g_currentPlan; }

void SetCurrentPlan(CPlanContext* plan) { g_currentPlan = plan; }

const CNamedRateSource* CurrentNamedRates() {
    return g_currentPlan != nullptr ? g_currentPlan->GetNamedRateSource() : nullptr;
}

const CAssetClassSource* CurrentAssetClasses() {
    return g_currentPlan != nullptr ? g_currentPlan->GetAssetClassSource() : nullptr;
}

const CStrDateA* ObjectEventDates(const CEffGen& object) {
    const CPlanContext* plan = object.GetPlan() != nullptr ? object.GetPlan() : g_currentPlan;
    return plan != nullptr ? plan->GetEventDateSource() : nullptr;
}

ScopedCurrentPlan::ScopedCurrentPlan(CPlanContext* plan) : m_previous(g_currentPlan) { g_currentPlan = plan; }

ScopedCurrentPlan::~ScopedCurrentPlan() { g_currentPlan = m_previous; }
