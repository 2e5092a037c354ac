#include "core/recalc_context.h"

#include "core/audit_effect.h"
#include "core/cell_array.h"
#include "core/current_plan.h"
#include "core/effect.h"

namespace {

// Enough for the effects of a large plan's rebuild, of each kind.
constexpr size_t kMostSpares = 4096;

// The spare kept last, in use again; null when none is kept.
template <class Effect>
std::unique_ptr<Effect> TakeLast(std::vector<std::unique_ptr<Effect>>& spares) {
    if (spares.empty()) return nullptr;
    std::unique_ptr<Effect> spare = std::move(spares.back());
    spares.pop_back();
    spare->SetInUse(1);
    return spare;
}

}  // namespace

CRecalcContext::CRecalcContext() = default;
CRecalcContext::~CRecalcContext() = default;

const CStrDateA* CRecalcContext::EventDates() const {
    return m_plan != nullptr ? m_plan->GetEventDateSource() : nullptr;
}

std::unique_ptr<CEffect> CRecalcContext::TakeSpareEffect() { return TakeLast(m_spareEffects); }

std::unique_ptr<CAuditEffect> CRecalcContext::TakeSpareAuditEffect() { return TakeLast(m_spareAuditEffects); }

void CRecalcContext::KeepSpare(std::unique_ptr<CEffect> effect) {
    // A plain effect, or an audit effect among its own kind: one of another
    // derived class is not the one the next generator asks for.
    if (effect == nullptr) return;
    const CRuntimeClass* effectClass = effect->GetRuntimeClass();
    if (effectClass == RUNTIME_CLASS(CEffect)) {
        if (m_spareEffects.size() < kMostSpares) m_spareEffects.push_back(std::move(effect));
    } else if (effectClass == RUNTIME_CLASS(CAuditEffect)) {
        if (m_spareAuditEffects.size() < kMostSpares)
            m_spareAuditEffects.push_back(std::unique_ptr<CAuditEffect>(static_cast<CAuditEffect*>(effect.release())));
    }
}

CCellA& CRecalcContext::BorrowSeries() {
    if (m_scratchInUse == m_scratchSeries.size()) m_scratchSeries.push_back(std::make_unique<CCellA>());
    return *m_scratchSeries[m_scratchInUse++];
}

void CRecalcContext::ReturnSeries() { --m_scratchInUse; }

CScratchSeries::CScratchSeries(CRecalcContext* context)
    : m_context(context), m_own(context != nullptr ? nullptr : std::make_unique<CCellA>()),
      m_series(context != nullptr ? &context->BorrowSeries() : m_own.get()) {
    m_series->Clear();
}

CScratchSeries::CScratchSeries(CRecalcContext* context, CSDate start, CSDate end) : CScratchSeries(context) {
    m_series->Reset(start, end);
}

CScratchSeries::~CScratchSeries() {
    if (m_context != nullptr) m_context->ReturnSeries();
}

CRecalcContext* RecalcContextOf(CPlanContext* plan) { return plan != nullptr ? &plan->GetRecalcContext() : nullptr; }
