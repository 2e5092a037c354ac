// The document's contents as a whole: emptying them, the defaults every plan
// starts from and the pointer members.

#include "core/doc_dirty.h"
#include "core/utilities_dates.h"
#include "document/moxdoc.h"

void CMoxDoc::DeleteContents() {
    // Removing a generator takes its effects out of the current plan's lists.
    ScopedCurrentPlan current(this);
    // A record in the middle of a run gives the plan back while the lists
    // it changed are still whole.
    m_objects.insInfos.RemoveAll();
    // The document's own series are only taken out of the lists.
    m_projection.EmptyEffectLists();
    m_objects.ClearPointerMembers();
    // An asset lets go of its loans through the loan list, so the assets go
    // before the loans.
    m_objects.assets.RemoveAll();
    m_objects.investments.RemoveAll();
    m_objects.loans.RemoveAll();
    m_objects.incomes.RemoveAll();
    m_objects.pensions.RemoveAll();
    m_objects.insurancePolicies.RemoveAll();
    m_objects.expenses.RemoveAll();
    m_objects.homes.RemoveAll();
    m_objects.goals.RemoveAll();
    m_objects.accounts.RemoveAll();
    m_onlineAccess.RemoveAll();
    m_investPerforms.RemoveAll();
    m_objects.portfolios.RemoveAll();
    m_assetClasses.RemoveAll();
    m_deskTops.RemoveAll();
    m_objects.dependants.RemoveAll();
    m_fpiInfo.reset();
}

void CDocObjectLists::ClearPointerMembers() {
    cppSelf = nullptr;
    cppSpouse = nullptr;
    livingBefore = nullptr;
    livingAfter = nullptr;
    legacyInvestments.fill(nullptr);
}

void CMoxDoc::InitPlanDefaults() {
    ScopedCurrentPlan current(this);
    InitEventDates();
    SetEventDate(6, TodaySDate());
    m_info.UpdateEventDates();
    m_projection.EmptyEffectLists();
    m_projection.InitComputedSeries();
}
