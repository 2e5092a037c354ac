#include "core/audit_effect.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CAuditEffect, CEffect)

CAuditEffect::CAuditEffect(const std::string& name, const CFlagSet& kinds, CSDate start, CSDate end, CEffGen* generator,
                           CEffGen* counterpart, CEffGen* link) {
    Create(name, kinds, start, end, generator, counterpart, link);
    m_reasons.SetRange(start, end);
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
