#include "interview/notebook_plan_mode.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "interview/active_view.h"
#include "interview/book_wnd.h"
#include "interview/model/plan_mode.h"
#include "interview/plan_mode_dialogs.h"

namespace {

class CNotebookPlanModeHooks : public CPlanModeHooks {
public:
    void RefreshTabs() override {
        // Only the notebook in the active view shows the plan the switch
        // changed; the others show their own plans.
        for (CBookWnd* book : m_books)
            if (IsInActiveView(book->m_hWnd)) book->RefreshTabs();
    }
    void ExplainRapidoPlanRefused() override {}
    void ExplainFullPlan() override {
        CChangeToFullPlanDlg explain;
        explain.DoModal();
    }

    std::vector<CBookWnd*> m_books;
    CPlanModeHooks* m_previous = nullptr;
};

CNotebookPlanModeHooks& Hooks() {
    static CNotebookPlanModeHooks hooks;
    return hooks;
}

}  // namespace

void AddOpenNotebook(CBookWnd* book) {
    CNotebookPlanModeHooks& hooks = Hooks();
    if (hooks.m_books.empty()) hooks.m_previous = InstallPlanModeHooks(&hooks);
    hooks.m_books.push_back(book);
}

void RemoveOpenNotebook(CBookWnd* book) {
    CNotebookPlanModeHooks& hooks = Hooks();
    const auto at = std::find(hooks.m_books.begin(), hooks.m_books.end(), book);
    if (at == hooks.m_books.end()) return;
    hooks.m_books.erase(at);
    if (hooks.m_books.empty()) InstallPlanModeHooks(std::exchange(hooks.m_previous, nullptr));
}
