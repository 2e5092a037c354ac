/*
 * Computes a series on demand and keeps its place in a filing list in step with its cells.
 * Invalidate marks the series and passes the same bits to its plan; RecalcIfDirty runs the
 * callback, updates the filing and then clears the stale bit. A series with a callback needs
 * MakeDocumentMember before its first recalculation, because the callback works on the plan.
 */
#include "core/sum_eff.h"

#include <string>

#include "core/archive_block.h"
#include "core/current_plan.h"
#include "core/plan_error.h"
#include "core/text_string_table.h"
#include "platform/base/archive.h"

IMPLEMENT_SERIAL(CSumEff, CEffect, CSumEff::kSchema)

CSumEff::CSumEff(const CSumEff& other) : CEffect(other), m_flags(other.m_flags), m_compute(other.m_compute) {}

// The target keeps its own plan and filing list, so assigning to a document member leaves it a
// member.
CSumEff& CSumEff::operator=(const CSumEff& other) {
    if (&other == this) return *this;
    CEffect::operator=(other);
    m_flags = other.m_flags;
    m_compute = other.m_compute;
    return *this;
}

void CSumEff::Init(uint32_t titleId, SumEffCompute compute) {
    std::string title;
    LoadResString(title, titleId);
    SetName(title);
    m_flags = kStale;
    m_compute = compute;
}

void CSumEff::MakeDocumentMember(CPlanContext& plan, CEffectA* filingList) {
    m_plan = &plan;
    m_filingList = filingList;
}

void CSumEff::Invalidate(uint16_t bits) {
    m_flags = static_cast<uint16_t>(m_flags | bits);
    if (m_plan != nullptr) m_plan->SetDirty(bits);
}

int CSumEff::RecalcIfDirty() {
    if (!TestFlag(0xFFFF)) return 0;
    if (m_compute != nullptr) {
        if (!RequirePlan(m_plan, "computing a series")) return 0;
        m_compute(*this, *m_plan);
    }
    if (m_filingList != nullptr) {
        // Looked up after the callback, which decides whether there are cells. A series already
        // filed is not added twice.
        const int index = m_filingList->Find(this);
        if (!IsEmpty() && index < 0)
            m_filingList->AddDocumentSeries(*this);
        else if (IsEmpty() && index >= 0)
            m_filingList->RemoveAt(index);
    }
    ClearDirty(kStale);
    return 1;
}

void CSumEff::Serialize(CArchive& ar) {
    CArchiveBlock block(ar, kVersion, RUNTIME_CLASS(CSumEff));
    CEffect::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_flags;
        return;
    }
    Invalidate(kStale);
    uint16_t stored = 0;
    ar >> stored;
}
