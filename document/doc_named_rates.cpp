#include "document/doc_named_rates.h"

#include "core/plan_event.h"
#include "core/text_string_table.h"

namespace {

// "Inflation" and its default rate "0.033".
constexpr uint32_t kInflationNameId = 50077;
constexpr uint32_t kInflationRateId = 50078;
constexpr double kDefaultInflation = 0.033;

}  // namespace

void CDocNamedRates::CreateDefaults() {
    std::string name;
    LoadResString(name, kInflationNameId);
    double rate = kDefaultInflation;
    if (!LoadNumberString(rate, kInflationRateId)) rate = kDefaultInflation;
    m_rates.RemoveAll();
    m_rates.Add(CDetail(name, rate));
}

bool CDocNamedRates::SetInflationRate(CCell rate) {
    if (m_rates.GetCount() == 0) return false;
    CDetail& inflation = m_rates.At(0);
    if (inflation.GetFirst() == rate) return false;
    inflation.SetFirst(rate);
    m_plan.BroadcastEvent(kInflationChanged, {});
    return true;
}
