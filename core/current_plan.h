#pragma once
// What the value types need of the plan being worked on, before the plan
// document exists to give it: its named event dates, its named rates and the
// asset classes (the application's built-in ones and the plan's own). The
// document installs itself here when it becomes the current plan; tests
// install fakes with ScopedCurrentPlan. Each may be absent (null).

#include <string>

#include "core/cell.h"

class CStrDateA;
class CAssetClass;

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

const CStrDateA* CurrentEventDates();
const CNamedRateSource* CurrentNamedRates();
const CAssetClassSource* CurrentAssetClasses();

void SetCurrentEventDates(const CStrDateA* events);
void SetCurrentNamedRates(const CNamedRateSource* rates);
void SetCurrentAssetClasses(const CAssetClassSource* classes);

// Installs services for one scope and restores the previous ones after it.
class ScopedCurrentPlan {
public:
    ScopedCurrentPlan(const CStrDateA* events, const CNamedRateSource* rates = nullptr,
                      const CAssetClassSource* classes = nullptr);
    ~ScopedCurrentPlan();
    ScopedCurrentPlan(const ScopedCurrentPlan&) = delete;
    ScopedCurrentPlan& operator=(const ScopedCurrentPlan&) = delete;

private:
    const CStrDateA* m_events;
    const CNamedRateSource* m_rates;
    const CAssetClassSource* m_classes;
};
