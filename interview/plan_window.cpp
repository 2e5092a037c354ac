#include "interview/plan_window.h"

#include "document/moxdoc.h"
#include "platform/win/framework/wnd.h"

namespace {

CMoxDoc* g_making = nullptr;

}  // namespace

const CStrDateA* CPlanWindow::GetPlanEvents() const {
    return m_plan != nullptr ? m_plan->GetEventDateSource() : nullptr;
}

ScopedWindowMaking::ScopedWindowMaking(CMoxDoc* plan) : m_previous(g_making) { g_making = plan; }

ScopedWindowMaking::~ScopedWindowMaking() { g_making = m_previous; }

CMoxDoc* PlanOfWindowBeingMade() { return g_making; }

CMoxDoc* PlanForNewWindow(const CWnd* parent) {
    CMoxDoc* plan = FindWindowPlan(parent);
    return plan != nullptr ? plan : g_making;
}

CMoxDoc* FindWindowPlan(HWND window) {
    for (HWND at = window; at != nullptr; at = ::GetParent(at)) {
        if (const auto* holder = dynamic_cast<const CPlanWindow*>(CWnd::FromHandlePermanent(at)))
            if (CMoxDoc* plan = holder->GetPlan()) return plan;
    }
    return nullptr;
}

CMoxDoc* FindWindowPlan(const CWnd* window) {
    if (window == nullptr) return nullptr;
    if (const auto* holder = dynamic_cast<const CPlanWindow*>(window))
        if (CMoxDoc* plan = holder->GetPlan()) return plan;
    return FindWindowPlan(window->m_hWnd);
}

ScopedWindowPlan::ScopedWindowPlan(CMoxDoc* plan) {
    if (plan != nullptr) m_scope.emplace(plan);
}
