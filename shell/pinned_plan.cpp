/*
 * Makes the plan current, then clears the follow flag; on exit the destructor's body puts the flag
 * back before the m_current member is destroyed.
 */
#include "shell/pinned_plan.h"

#include "document/moxdoc.h"
#include "shell/mox_app.h"

ScopedPinnedPlan::ScopedPinnedPlan(CMoxDoc* plan) {
    if (plan == nullptr) return;
    m_current.emplace(plan);
    if (CMoxApp* app = GetMoxApp()) {
        m_previousFollow = app->GetFollowActiveWindow();
        app->SetFollowActiveWindow(0);
    }
}

ScopedPinnedPlan::~ScopedPinnedPlan() {
    if (!m_previousFollow) return;
    if (CMoxApp* app = GetMoxApp()) app->SetFollowActiveWindow(*m_previousFollow);
}
