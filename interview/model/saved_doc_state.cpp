#include "interview/model/saved_doc_state.h"

#include <exception>

#include "document/moxdoc.h"
#include "platform/base/file.h"

std::optional<std::vector<uint8_t>> PlanBytes(CMoxDoc& doc) {
    ScopedCurrentPlan current(&doc);
    CMemFile file;
    try {
        doc.WritePlan(file);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return file.Bytes();
}

CSavedDocState::CSavedDocState(const CMoxDoc& doc)
    : m_modified(doc.GetModified()), m_maySwitch(doc.GetMaySwitchToRapidoPlan()), m_dirtyFlags(doc.GetDirtyFlags()) {}

void CSavedDocState::TakePlanBytes(CMoxDoc& doc) { m_planBytes = PlanBytes(doc); }

void CSavedDocState::StoreInto(CMoxDoc& doc) const {
    // The may-switch flag is part of the file: the bytes are compared with
    // the flags given back, as they were when the bytes were taken.
    const bool modified = doc.GetModified();
    const DocDirtyFlags dirty = doc.GetDirtyFlags();
    const bool maySwitch = doc.GetMaySwitchToRapidoPlan();
    doc.SetModified(m_modified);
    doc.SetDirtyFlags(m_dirtyFlags);
    doc.SetMaySwitchToRapidoPlan(m_maySwitch);
    if (m_planBytes && PlanBytes(doc) == m_planBytes) return;
    doc.SetModified(modified);
    doc.SetDirtyFlags(dirty);
    doc.SetMaySwitchToRapidoPlan(maySwitch);
    doc.SetDirty(kDirtyRecalc);
}
