/*
 * Answers the CNamedRateSource queries from a public vector that a test can edit or replace.
 */
#pragma once
// A plan's named rates for tests: entry 0 is inflation.

#include <string>
#include <utility>
#include <vector>

#include "core/current_plan.h"

class FakeNamedRates : public CNamedRateSource {
public:
    int GetCount() const override { return static_cast<int>(m_rates.size()); }
    // The index is unchecked here and in GetRate: keep it from 0 to GetCount() - 1.
    std::string GetName(int i) const override { return m_rates[static_cast<size_t>(i)].first; }
    CCell GetRate(int i) const override { return m_rates[static_cast<size_t>(i)].second; }

    std::vector<std::pair<std::string, double>> m_rates{{"Inflation", 0.03}, {"Income growth", 0.045}};
};
