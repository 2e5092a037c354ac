#pragma once
// CDocChangeWord: what the plan document knows of the changes made to its
// plan, one part of CMoxDoc: the change word (doc_dirty.h) the next
// recalculation and view update read and clear, whether the plan is modified
// since it was last saved, whether it is a RapidoPlan and whether it may
// still switch back to one. The parts that mark or read changes are given
// this, not the document.
//
// The RapidoPlan flags are kept as the plan file stores them (32-bit words,
// any nonzero value true) so that a plan read and saved again keeps its
// bytes; the document block reads and writes them.

#include <cstdint>

#include "core/doc_dirty.h"

class CDocChangeWord {
public:
    // Bit 1 brings bits 2 and 16 with it; every change marks the plan
    // modified and, outside RapidoPlan, ends the chance to switch back.
    void SetDirty(DocDirtyFlags bits) {
        if (bits & kDirtyRecalc) bits |= kDirtyViews | kDirtyInsurance;
        m_dirtyFlags = static_cast<DocDirtyFlags>(m_dirtyFlags | bits);
        m_modified = 1;
        if (!IsRapidoPlan()) m_maySwitchToRapidoPlan = 0;
    }
    bool TestDirty(DocDirtyFlags bits) const { return (m_dirtyFlags & bits) != 0; }
    void ClearDirty(DocDirtyFlags bits) { m_dirtyFlags = static_cast<DocDirtyFlags>(m_dirtyFlags & ~bits); }
    DocDirtyFlags GetDirtyFlags() const { return m_dirtyFlags; }
    void SetDirtyFlags(DocDirtyFlags flags) { m_dirtyFlags = flags; }

    bool GetModified() const { return m_modified != 0; }
    void SetModified(bool modified) { m_modified = modified ? 1 : 0; }
    bool GetMaySwitchToRapidoPlan() const { return m_maySwitchToRapidoPlan != 0; }
    void SetMaySwitchToRapidoPlan(bool may) { m_maySwitchToRapidoPlan = may ? 1 : 0; }
    bool IsRapidoPlan() const { return m_rapidoPlan != 0; }
    void SetRapidoPlanFlag(bool rapido) { m_rapidoPlan = rapido ? 1 : 0; }

private:
    friend class CMoxDoc;

    DocDirtyFlags m_dirtyFlags = 0;
    uint32_t m_modified = 0;
    uint32_t m_maySwitchToRapidoPlan = 1;
    uint32_t m_rapidoPlan = 0;
};
