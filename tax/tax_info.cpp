#include "tax/tax_info.h"

#include <cmath>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/sum_eff.h"
#include "platform/base/archive.h"
#include "platform/base/archive_exception.h"
#include "tax/tax_plan.h"
#include "tax/tax_rate_table.h"

IMPLEMENT_SERIAL(CTaxInfo, CModelObj, CTaxInfo::kSchema)

namespace {

// A rate the portfolio steps can divide 1 - rate by; a NaN counts as none.
CCell WithinRateLimits(CCell rate) {
    if (!(rate > 0.0)) return 0.0;
    return rate > CTaxInfo::kMaxRate ? CCell(CTaxInfo::kMaxRate) : rate;
}

// Both income-tax series of the current plan go stale, and every object of
// the plan hears that the tax settings changed.
void TellPlanTaxSettingsChanged() {
    CPlanContext* plan = CurrentPlan();
    if (plan == nullptr) return;
    plan->GetSeries(DocSeries::IncomeTaxSelf).Invalidate(CSumEff::kStale);
    plan->GetSeries(DocSeries::IncomeTaxSpouse).Invalidate(CSumEff::kStale);
    plan->BroadcastEvent(kTaxDataChanged, {});
}

}  // namespace

CTaxInfo::CTaxInfo() {
    m_averageRate = WithinRateLimits(CalcAverageRate());
    const Parts parts = Split(m_averageRate);
    m_partRate1 = parts.first;
    m_partRate2 = parts.second;
}

void CTaxInfo::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CTaxInfo));
    CModelObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_mode << m_bracket << m_province;
        ar << m_incomeTax << m_quebecTax << m_totalIncome << m_averageRate << m_partRate1 << m_partRate2;
        ar << m_chosen;
        return;
    }
    ar >> m_mode >> m_bracket >> m_province;
    ar >> m_incomeTax >> m_quebecTax >> m_totalIncome >> m_averageRate >> m_partRate1 >> m_partRate2;
    for (CCell figure : {m_incomeTax, m_quebecTax, m_totalIncome, m_averageRate, m_partRate1, m_partRate2}) {
        if (!std::isfinite(figure.Get())) throw CArchiveException(CArchiveException::generic);
    }
    if (block.GetVersion() >= 2) {
        uint32_t chosen = 0;
        ar >> chosen;
        m_chosen = chosen != 0 ? 1 : 0;
    } else {
        // Older files do not say whether the bracket was chosen: only one
        // other than a new plan's bracket shows a choice. Every new record
        // is in table mode, so the mode shows none.
        m_chosen = m_bracket != kNewPlanBracket ? 1 : 0;
    }
    if (const CCell within = WithinRateLimits(m_averageRate); within != m_averageRate) {
        m_averageRate = within;
        const Parts parts = Split(within);
        m_partRate1 = parts.first;
        m_partRate2 = parts.second;
    }
}

void CTaxInfo::SetMode(uint32_t mode) {
    if (mode == m_mode) return;
    m_mode = mode;
    Recalc();
}

void CTaxInfo::SetBracket(uint16_t bracket) {
    const bool changed = bracket != m_bracket;
    m_bracket = bracket;
    m_chosen = 1;
    if (changed && IsTableMode()) Recalc();
}

void CTaxInfo::SetProvince(uint16_t province) {
    const bool changed = province != m_province;
    m_province = province;
    if (changed && IsTableMode()) Recalc();
}

void CTaxInfo::SetIncomeTax(CCell amount) {
    const bool changed = amount != m_incomeTax;
    m_incomeTax = amount;
    if (changed && !IsTableMode()) Recalc();
}

void CTaxInfo::SetQuebecTax(CCell amount) {
    const bool changed = amount != m_quebecTax;
    m_quebecTax = amount;
    if (changed && !IsTableMode()) Recalc();
}

void CTaxInfo::SetTotalIncome(CCell amount) {
    const bool changed = amount != m_totalIncome;
    m_totalIncome = amount;
    if (changed && !IsTableMode()) Recalc();
}

void CTaxInfo::SetAverageRate(CCell rate) {
    m_chosen = 1;
    StoreAverageRate(rate);
}

void CTaxInfo::StoreAverageRate(CCell rate) {
    rate = WithinRateLimits(rate);
    if (rate == m_averageRate) return;
    m_averageRate = rate;
    SetPartRates(Split(rate));
}

void CTaxInfo::FindBracket(const CTaxPlanContext& plan, bool firstPerson) {
    if (!FollowsIncomes()) return;
    // The bracket follows what the person has today, so that it never
    // depends on when it was looked at, nor on whether the plan was saved
    // and opened again: a household's figures may change many times after
    // a page showed the rate. Nothing taxable today leaves a new plan's
    // bracket: the lowest would tax every later income at 0 %.
    const CCell salaries = SalaryIncomeToday(plan, firstPerson);
    const CCell income = salaries > 0.0 ? salaries : TaxableIncomeToday(plan, firstPerson);
    const auto bracket = income > 0.0 ? static_cast<uint16_t>(AppTaxRateTable().FindBracket(income)) : kNewPlanBracket;
    if (bracket == m_bracket) return;
    m_bracket = bracket;
    Recalc();
}

CCell CTaxInfo::RateForIncome(CCell income) const {
    if (!FollowsIncomes() || !(income > 0.0)) return m_averageRate;
    const CTaxRateTable& table = AppTaxRateTable();
    const uint32_t bracket = table.FindBracket(income);
    // The record's own bracket keeps the rate the record holds.
    if (bracket == m_bracket) return m_averageRate;
    return WithinRateLimits(table.GetAverageRatePercent(m_province, bracket) / 100.0);
}

CCell CTaxInfo::CalcAverageRate() const {
    if (IsTableMode()) return AppTaxRateTable().GetAverageRatePercent(m_province, m_bracket) / 100.0;
    return AverageRateOf(m_incomeTax, m_quebecTax, m_totalIncome);
}

CCell CTaxInfo::AverageRateOf(CCell incomeTax, CCell quebecTax, CCell totalIncome) {
    if (!(totalIncome > 0.0)) return 0.0;
    // Multiplied before dividing: 100 x (6,300 / 45,000) is 14.000000000000002
    // and would round up to 15 %.
    const double percent = std::ceil(100.0 * (incomeTax + quebecTax).Get() / totalIncome.Get());
    return WithinRateLimits(percent / 100.0);
}

CTaxInfo::Parts CTaxInfo::Split(CCell rate) const {
    if (IsTableMode()) {
        const CTaxRateTable& table = AppTaxRateTable();
        const CCell a = table.GetRateA(m_province, m_bracket);
        const CCell b = table.GetRateB(m_province, m_bracket);
        const CCell total = a + b;
        // A bracket without tax still splits a typed rate, all of it federal.
        if (total == 0.0) return {rate, 0.0};
        return {a * rate / total, b * rate / total};
    }
    const CCell taxes = m_incomeTax + m_quebecTax;
    if (taxes > 0.0) return {m_incomeTax * rate / taxes, m_quebecTax * rate / taxes};
    return {rate * 0.75, rate * 0.25};
}

void CTaxInfo::SetPartRates(const Parts& parts) {
    if (parts.first == m_partRate1 && parts.second == m_partRate2) return;
    m_partRate1 = parts.first;
    m_partRate2 = parts.second;
    TellPlanTaxSettingsChanged();
}
