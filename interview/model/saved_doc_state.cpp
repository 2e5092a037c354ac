#include "interview/model/saved_doc_state.h"

#include <exception>

#include "document/moxdoc.h"
#include "platform/base/file.h"

std::optional<std::vector<uint8_t>> PlanBytes(CMoxDoc& doc) {
    ScopedCurrentPlan current(&doc);
    CMemFile file;
    try {
        doc.GetPlanFile().WritePlan(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return file.Bytes();
}

CSavedDocState::CSavedDocState(const CMoxDoc& doc)
    : m_modified(doc.GetChanges().GetModified()), m_maySwitch(doc.GetChanges().GetMaySwitchToRapidoPlan()),
      m_dirtyFlags(doc.GetChanges().GetDirtyFlags()) {}

void CSavedDocState::TakePlanBytes(CMoxDoc& doc) { m_planBytes = PlanBytes(doc); }

void CSavedDocState::StoreInto(CMoxDoc& doc) const {
    // The may-switch flag is part of the file: the bytes are compared with
    // the flags given back, as they were when the bytes were taken.
    const bool modified = doc.GetChanges().GetModified();
    const DocDirtyFlags dirty = doc.GetChanges().GetDirtyFlags();
    const bool maySwitch = doc.GetChanges().GetMaySwitchToRapidoPlan();
    doc.GetChanges().SetModified(m_modified);
    doc.GetChanges().SetDirtyFlags(m_dirtyFlags);
    doc.GetChanges().SetMaySwitchToRapidoPlan(m_maySwitch);
    if (m_planBytes && PlanBytes(doc) == m_planBytes) return;
    doc.GetChanges().SetModified(modified);
    doc.GetChanges().SetDirtyFlags(dirty);
    doc.GetChanges().SetMaySwitchToRapidoPlan(maySwitch);
    doc.SetDirty(kDirtyRecalc);
}
