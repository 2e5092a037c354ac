#pragma once
// CDocEffectOwner: the producer the document names on the effects it makes
// itself (the surplus-cash sweep). Giving those effects an owner of their own
// lets the document remove exactly them; a null generator would stand for
// "every effect" and take the plan objects' effects and the document's own
// series with it. It is no plan object: it builds nothing, has no name to
// show and is never stored.

#include "core/eff_gen.h"

class CDocEffectOwner : public CEffGen {
public:
    CDocEffectOwner() = default;
    CDocEffectOwner(const CDocEffectOwner&) = delete;
    CDocEffectOwner& operator=(const CDocEffectOwner&) = delete;

    bool IsDocumentOwner() const override { return true; }
    // Its effects are rebuilt by the document's recalculation, not by marks.
    void MarkDirty(uint16_t) override {}
    void OnPlanEvent(int, PlanEventData) override {}
};
