#include "core/current_plan.h"

namespace {
const CStrDateA* g_events = nullptr;
const CNamedRateSource* g_rates = nullptr;
const CAssetClassSource* g_classes = nullptr;
}  // namespace

const CStrDateA* CurrentEventDates() { return g_events; }
const CNamedRateSource* CurrentNamedRates() { return g_rates; }
const CAssetClassSource* CurrentAssetClasses() { return g_classes; }

void SetCurrentEventDates(const CStrDateA* events) { g_events = events; }
void SetCurrentNamedRates(const CNamedRateSource* rates) { g_rates = rates; }
void SetCurrentAssetClasses(const CAssetClassSource* classes) { g_classes = classes; }

ScopedCurrentPlan::ScopedCurrentPlan(const CStrDateA* events, const CNamedRateSource* rates,
                                     const CAssetClassSource* classes)
    : m_events(g_events), m_rates(g_rates), m_classes(g_classes) {
    g_events = events;
    g_rates = rates;
    g_classes = classes;
}

ScopedCurrentPlan::~ScopedCurrentPlan() {
    g_events = m_events;
    g_rates = m_rates;
    g_classes = m_classes;
}
