#pragma once
// CDocNamedRates: the plan's named rates, one part of CMoxDoc: a name and a
// current rate each, entry 0 being inflation with its rate as the first
// amount. It is what the value types read of them (CNamedRateSource), and a
// change of inflation is heard by every object of the plan.

#include <string>

#include "core/current_plan.h"
#include "core/detail.h"

class CDocNamedRates : public CNamedRateSource {
public:
    // The part of the plan, whose objects hear a change of inflation.
    explicit CDocNamedRates(CPlanContext& plan) : m_plan(plan) {}
    CDocNamedRates(const CDocNamedRates&) = delete;
    CDocNamedRates& operator=(const CDocNamedRates&) = delete;

    CDetailA& GetRates() { return m_rates; }
    const CDetailA& GetRates() const { return m_rates; }
    // Inflation alone, at the rate the string table gives (3.3% without it).
    void CreateDefaults();
    // Changes inflation (broadcasting event 2); false when unchanged or the
    // plan has no rates.
    bool SetInflationRate(CCell rate);

    int GetCount() const override { return m_rates.GetCount(); }
    std::string GetName(int index) const override { return m_rates.At(index).GetText(); }
    CCell GetRate(int index) const override { return m_rates.At(index).GetFirst(); }

private:
    CPlanContext& m_plan;
    CDetailA m_rates;
};
