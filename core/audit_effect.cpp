#include "core/audit_effect.h"

#include <algorithm>
#include <memory>

#include "core/recalc_context.h"

IMPLEMENT_DYNCREATE(CAuditEffect, CEffect)

// Create moves the reason table's ends with the series' (SetStart, SetEnd):
// an empty table comes out over the range with every year clear.
CAuditEffect::CAuditEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* generator,
                           CEffGen* counterpart, CEffGen* link) {
    Create(name, kinds, start, end, generator, counterpart, link);
}

std::unique_ptr<CAuditEffect> CAuditEffect::NewOrSpare(CRecalcContext* context, const std::string& name,
                                                       const CFlagSet& kinds, CSDate start, CSDate end,
                                                       CEffGen* generator, CEffGen* counterpart, CEffGen* link) {
    std::unique_ptr<CAuditEffect> spare = context != nullptr ? context->TakeSpareAuditEffect() : nullptr;
    if (spare == nullptr) return std::make_unique<CAuditEffect>(name, kinds, start, end, generator, counterpart, link);
    // What the constructor does: the series starts again, and the reason
    // table, moved to the new range by Create, has every year cleared in
    // place (as emptied and sized again, without a second sizing).
    spare->Create(name, kinds, start, end, generator, counterpart, link);
    if (spare->m_reasons.GetCount() > 0)
        std::fill_n(&spare->m_reasons.At(0), spare->m_reasons.GetCount(), CYearFlags{});
    return spare;
}

void CAuditEffect::SetStart(CSDate date) {
    CEffect::SetStart(date);
    m_reasons.SetStart(date);
}

void CAuditEffect::SetEnd(CSDate date) {
    CEffect::SetEnd(date);
    m_reasons.SetEnd(date);
}

void CAuditEffect::CapBy(const CCellA& cap) {
    const int n = std::min(GetCount(), cap.GetCount());
    for (int i = 0; i < n; ++i) {
        const CCell limit = cap.GetAtOrZero(i);
        if (GetAtOrZero(i) >= limit) {
            SetAt(i, limit);
            SetYearReason(i, kReasonCapped, true);
        }
    }
}

void CAuditEffect::SetYearReason(int yearIndex, int reasonBit, bool on) {
    if (yearIndex < 0 || yearIndex >= m_reasons.GetCount()) return;
    m_reasons.At(yearIndex).SetFlag(reasonBit, on);
}

void CAuditEffect::SetReasonAllYears(int reasonBit, bool on) { m_reasons.SetBitAllYears(reasonBit, on); }
