#include "interview/model/plan_mode.h"

#include "core/doc_dirty.h"
#include "core/indexed_amount.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "plan/expense.h"

namespace {

CPlanModeHooks* g_hooks = nullptr;

// The rough estimate of the living expenses before retirement; 0 without
// one.
double LivingExpensesAmount(const CMoxDoc& doc) {
    const CExpense* living = doc.GetLivingExpenses();
    const CIndexedAmt* amount = living != nullptr ? living->GetIndexedAmt() : nullptr;
    return amount != nullptr ? amount->GetAmount().Get() : 0.0;
}

// The new mode reaches the notebook, the printed plan's sections and the
// views.
void AfterModeChange(CMoxDoc& doc) {
    if (g_hooks != nullptr) g_hooks->RefreshTabs();
    if (CDeskTopBook* book = doc.GetDeskTopBook()) book->SetDefaultSections();
    doc.SetDirty(kDirtyViews);
}

}  // namespace

CPlanModeHooks* InstallPlanModeHooks(CPlanModeHooks* hooks) {
    CPlanModeHooks* previous = g_hooks;
    g_hooks = hooks;
    return previous;
}

bool SwitchToRapidoPlan(CMoxDoc& plan) {
    CMoxDoc* doc = &plan;
    if (doc->IsRapidoPlan()) return false;
    if (!doc->GetChanges().GetMaySwitchToRapidoPlan()) {
        if (g_hooks != nullptr) g_hooks->ExplainRapidoPlanRefused();
        return false;
    }
    doc->GetChanges().SetRapidoPlanFlag(true);
    AfterModeChange(*doc);
    return true;
}

bool SwitchToFullPlan(CMoxDoc& plan) {
    CMoxDoc* doc = &plan;
    if (!doc->IsRapidoPlan()) return false;
    if (LivingExpensesAmount(*doc) > 0.0 && g_hooks != nullptr) g_hooks->ExplainFullPlan();
    doc->GetChanges().SetRapidoPlanFlag(false);
    // Marking the plan, now a Full Plan, ends the chance to switch back;
    // switching itself is no change of the user's, so the chance returns.
    AfterModeChange(*doc);
    doc->Recalc(nullptr, false, true);
    doc->GetChanges().SetMaySwitchToRapidoPlan(true);
    return true;
}
