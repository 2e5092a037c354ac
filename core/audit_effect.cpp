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
    // What the constructor does: the series starts again, and so does the
    // reason table, emptied in its kept buffer before Create sizes it to the
    // new range with every year clear (no old year is moved or cleared).
    spare->m_reasons.RemoveAll();
    spare->Create(name, kinds, start, end, generator, counterpart, link);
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
