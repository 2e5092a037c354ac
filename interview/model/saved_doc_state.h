#pragma once
// What a detail dialog's Cancel gives back to the plan: the modified flag,
// the dirty bits and the may-switch-to-RapidoPlan flag as they were when the
// dialog was made. They are given back only when the plan really is as it
// was, its file bytes being the same as when the dialog opened; a plan that
// changed meanwhile (a row deleted from a register inside the dialog, an
// object the dialog could not take back) stays modified and is marked for
// recalculation, so that a changed plan never looks saved.

#include <cstdint>
#include <optional>
#include <vector>

#include "core/doc_dirty.h"

class CMoxDoc;

class CSavedDocState {
public:
    // The flags of the plan now; without a plan, an unmodified one.
    explicit CSavedDocState(const CMoxDoc& doc);
    CSavedDocState() = default;

    // The plan's bytes now, to compare with at Cancel; without them (the
    // plan could not be written) Cancel never gives the flags back.
    void TakePlanBytes(CMoxDoc& doc);
    // The flags back into the plan when its bytes are those taken, else the
    // plan marked modified and for recalculation.
    void StoreInto(CMoxDoc& doc) const;

    bool GetModified() const { return m_modified; }
    bool GetMaySwitchToRapidoPlan() const { return m_maySwitch; }
    DocDirtyFlags GetDirtyFlags() const { return m_dirtyFlags; }

private:
    bool m_modified = false;
    bool m_maySwitch = false;
    DocDirtyFlags m_dirtyFlags = 0;
    std::optional<std::vector<uint8_t>> m_planBytes;
};

// The plan's file bytes as a save would write them; nullopt when it cannot
// be written.
std::optional<std::vector<uint8_t>> PlanBytes(CMoxDoc& doc);
