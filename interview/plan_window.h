#pragma once
// CPlanWindow: a window that works on one plan. The window that makes it
// gives it the plan (the notebook view its notebook, the notebook its
// worksheets and pages, a page the dialogs it opens), so two notebooks open
// side by side each edit their own plan whichever window is active.
//
// A window made with a parent that works on a plan takes the parent's plan
// when it is made; FindWindowPlan is that step, also for the controls that
// live inside a page and ask the page.

#include <optional>

#include "core/current_plan.h"
#include "platform/win/win_types.h"

class CMoxDoc;
class CStrDateA;
class CWnd;

class CPlanWindow {
public:
    virtual ~CPlanWindow() = default;

    // The plan the window works on; null only while the window is being made.
    CMoxDoc* GetPlan() const { return m_plan; }
    virtual void SetPlan(CMoxDoc* plan) { m_plan = plan; }
    // The plan's event dates, which a date naming an event resolves through;
    // null while the window is being made.
    const CStrDateA* GetPlanEvents() const;

private:
    CMoxDoc* m_plan = nullptr;
};

// The notebook makes its pages by their class (the page tables), with no
// constructor argument to carry the plan: the window that makes them names
// its plan for the making, and the page's base (and what the page's
// constructor builds on the plan) takes it from here. Null outside a making.
class ScopedWindowMaking {
public:
    explicit ScopedWindowMaking(CMoxDoc* plan);
    ~ScopedWindowMaking();
    ScopedWindowMaking(const ScopedWindowMaking&) = delete;
    ScopedWindowMaking& operator=(const ScopedWindowMaking&) = delete;

private:
    CMoxDoc* m_previous;
};
CMoxDoc* PlanOfWindowBeingMade();
// The plan a window made with this parent works on: the parent's, else the
// one named for the making.
CMoxDoc* PlanForNewWindow(const CWnd* parent);

// The plan of the window or of the nearest window up its parent chain that
// works on one; null when none does.
CMoxDoc* FindWindowPlan(HWND window);
CMoxDoc* FindWindowPlan(const CWnd* window);

// Makes the window's plan current while the window handles one message, for
// the model code that still reads the current plan (the constructors of plan
// objects, the value types); without a plan the current one stays.
class ScopedWindowPlan {
public:
    explicit ScopedWindowPlan(CMoxDoc* plan);

private:
    std::optional<ScopedCurrentPlan> m_scope;
};
