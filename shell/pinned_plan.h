#pragma once
// ScopedPinnedPlan: keeps one plan current for an operation that works on
// it (a result control building and painting its report), whichever plan
// window the user activates meanwhile: the plan is made current and the
// application's follow-the-active-window flag cleared, and both come back
// as they were on every exit path. Without a plan nothing changes.

#include <optional>

#include "core/current_plan.h"

class CMoxDoc;

class ScopedPinnedPlan {
public:
    explicit ScopedPinnedPlan(CMoxDoc* plan);
    ~ScopedPinnedPlan();
    ScopedPinnedPlan(const ScopedPinnedPlan&) = delete;
    ScopedPinnedPlan& operator=(const ScopedPinnedPlan&) = delete;

private:
    std::optional<ScopedCurrentPlan> m_current;
    // The flag before the scope; none when there is no application or no plan.
    std::optional<int> m_previousFollow;
};
