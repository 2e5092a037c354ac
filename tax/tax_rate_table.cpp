/*
 * Fills the table with built-in figures parsed from string-table texts and answers rate, bracket
 * and region lookups from it. Bounds and rates sit in fixed arrays, of which the two counts mark
 * the part in use. An average rate adds two clamped, rounded parts, while a marginal rate goes
 * from income to bracket to rate.
 */
#include "tax/tax_rate_table.h"

#include <cmath>
#include <iterator>

#include "core/app_constants.h"
#include "tax/tax_rate_texts.h"

CTaxRateTable::CTaxRateTable() { InstallDefault(); }

std::string CTaxRateTable::GetFileName() { return TaxRateText(kTaxRateFileNameId); }

// Leaves both counts at 0, where count - 1 would wrap, so a fill must follow before any clamped
// lookup.
void CTaxRateTable::Clear() {
    m_dataYear = 0;
    m_bracketCount = 0;
    m_regionCount = 0;
    m_regionNames.clear();
    m_bounds.fill(CCell());
    for (Rates* rates : {&m_rateA, &m_rateB, &m_rateC})
        for (auto& region : *rates) region.fill(CCell());
    m_isDefault = false;
}

void CTaxRateTable::InstallDefault() {
    Clear();
    m_regionCount = 1;
    m_bracketCount = static_cast<uint32_t>(std::size(kDefaultBrackets));
    m_regionNames.push_back(TaxRateText(kDefaultRegionNameId));
    // Without a marginal rate of its own the default table takes the one a
    // lookup out of range gives, so a missing file does not make gains and
    // balances at the end of a plan untaxed.
    const CCell marginal = TaxRateNumber(kFallbackMarginalRateId);
    for (uint32_t i = 0; i < m_bracketCount; ++i) {
        m_bounds[i] = TaxRateNumber(kDefaultBrackets[i].boundId);
        m_rateA[0][i] = TaxRateNumber(kDefaultBrackets[i].rateAId);
        m_rateB[0][i] = TaxRateNumber(kDefaultBrackets[i].rateBId);
        m_rateC[0][i] = marginal;
    }
    m_isDefault = true;
}

CCell CTaxRateTable::Clamped(const Rates& rates, uint32_t region, uint32_t bracket) const {
    // One bad index moves both: with 3 regions and 7 brackets, region 0 and bracket 7 read [2][6],
    // not [0][6].
    if (!InRange(region, bracket)) {
        region = m_regionCount - 1;
        bracket = m_bracketCount - 1;
    }
    return rates[region][bracket];
}

CCell CTaxRateTable::GetRateA(uint32_t region, uint32_t bracket) const {
    return std::ceil(Clamped(m_rateA, region, bracket).Get());
}

CCell CTaxRateTable::GetRateB(uint32_t region, uint32_t bracket) const {
    return std::ceil(Clamped(m_rateB, region, bracket).Get());
}

CCell CTaxRateTable::GetAverageRatePercent(uint32_t region, uint32_t bracket) const {
    // Each part is rounded before the addition: 5.2 and 3.1 give 6 + 4 = 10, not 9.
    return GetRateA(region, bracket) + GetRateB(region, bracket);
}

CCell CTaxRateTable::GetRateC(uint32_t region, uint32_t bracket) const {
    if (!InRange(region, bracket)) return TaxRateNumber(kFallbackMarginalRateId);
    return m_rateC[region][bracket];
}

uint32_t CTaxRateTable::FindBracket(CCell income) const {
    // The test comes before the decrement, so 7 brackets are tried from 6 down to 1, and bracket 0
    // needs no comparison.
    for (uint32_t i = m_bracketCount; i-- > 1;) {
        if (m_bounds[i] <= income) return i;
    }
    return 0;
}

// FindBracket stays within a nonzero count, so only a region out of range leads to the fallback
// rate.
CCell CTaxRateTable::MarginalRate(uint32_t region, CCell income) const { return GetRateC(region, FindBracket(income)); }

CCell CTaxRateTable::GetThreshold(uint32_t bracket) const {
    return m_bounds[bracket < m_bracketCount ? bracket : m_bracketCount - 1];
}

const std::string& CTaxRateTable::GetRegionName(uint32_t region) const {
    return m_regionNames[region < m_regionCount ? region : m_regionCount - 1];
}

uint32_t CTaxRateTable::FindRegion(const std::string& name) const {
    for (uint32_t i = 0; i < m_regionCount; ++i) {
        if (m_regionNames[i] == name) return i;
    }
    // An unknown name thus looks the same as a match on the first region.
    return 0;
}

const CTaxRateTable& AppTaxRateTable() {
    if (const CAppConstants* constants = GetAppConstants()) {
        if (const CTaxRateTable* table = constants->GetTaxRateTable()) return *table;
    }
    static const CTaxRateTable builtIn;
    return builtIn;
}
