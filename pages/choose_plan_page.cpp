/*
 * Switches the open plan between its two modes as soon as a radio button is clicked. OnCommand
 * picks the switch, and each switch runs with a temporary set of hooks installed, so that a
 * refusal is explained over this page while other notifications still reach the hooks that were
 * there before. The radio buttons follow the document's mode: they are set from it at the start
 * and set back when a switch is refused.
 */
#include "pages/choose_plan_page.h"

#include "document/moxdoc.h"
#include "interview/model/plan_mode.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/messages.h"
#include "shell/mox_auto_subclass.h"

IMPLEMENT_DYNCREATE(CIntroChoosePlanDlg, CBookDlg)
IMPLEMENT_DYNAMIC(CRapidoPlanChangeDlg, CShellDlg)

namespace {

// The switches' hooks while the page switches: the refusal of RapidoPlan is
// explained here, by the page's own dialog; the rest goes on to the hooks
// the notebook installed.
class CChoosePlanHooks : public CPlanModeHooks {
public:
    // Installing returns the hooks in force until now, which are kept for forwarding and for the
    // destructor. They may be null, so each forwarding call tests them.
    explicit CChoosePlanHooks(CWnd* page) : m_page(page), m_previous(InstallPlanModeHooks(this)) {}
    ~CChoosePlanHooks() override { InstallPlanModeHooks(m_previous); }
    // A copy would put the previous hooks back a second time when destroyed, possibly while this
    // object is still in use.
    CChoosePlanHooks(const CChoosePlanHooks&) = delete;
    CChoosePlanHooks& operator=(const CChoosePlanHooks&) = delete;

    void RefreshTabs() override {
        if (m_previous) m_previous->RefreshTabs();
    }
    void ExplainRapidoPlanRefused() override {
        CRapidoPlanChangeDlg explain(m_page);
        explain.DoModal();
    }
    void ExplainFullPlan() override {
        if (m_previous) m_previous->ExplainFullPlan();
    }

private:
    CWnd* m_page;
    CPlanModeHooks* m_previous;
};

}  // namespace

CIntroChoosePlanDlg::CIntroChoosePlanDlg() : CBookDlg(kChoosePlanTemplate, nullptr) {
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass)});
}

BOOL CIntroChoosePlanDlg::CreateSieve(CWnd* parent) { return Create(kChoosePlanTemplate, parent); }

BOOL CIntroChoosePlanDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    const CMoxDoc* doc = GetPlan();
    const bool rapidoPlan = doc && doc->IsRapidoPlan();
    CheckMode(rapidoPlan);
    ::SetFocus(::GetDlgItem(m_hWnd, rapidoPlan ? kRapidoPlanRadioId : kFullPlanRadioId));
    return FALSE;
}

void CIntroChoosePlanDlg::CheckMode(bool rapidoPlan) {
    ::CheckRadioButton(m_hWnd, kRapidoPlanRadioId, kFullPlanRadioId,
                       rapidoPlan ? kRapidoPlanRadioId : kFullPlanRadioId);
}

BOOL CIntroChoosePlanDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(static_cast<std::uintptr_t>(wParam));
    const UINT code = HIWORD(static_cast<std::uintptr_t>(wParam));
    if (code == BN_CLICKED && id == kRapidoPlanRadioId) ChooseRapidoPlan();
    if (code == BN_CLICKED && id == kFullPlanRadioId) ChooseFullPlan();
    return CBookDlg::OnCommand(wParam, lParam);
}

void CIntroChoosePlanDlg::ChooseRapidoPlan() {
    CMoxDoc* doc = GetPlan();
    // A click on RapidoPlan when the plan is already in that mode must not start a switch.
    if (!doc || doc->IsRapidoPlan()) return;
    CChoosePlanHooks hooks(this);
    // The click has already moved the mark to RapidoPlan, so a refused switch has to move it back.
    // CheckRadioButton sends no click notification, so this does not start ChooseFullPlan.
    if (!SwitchToRapidoPlan(*doc)) CheckMode(false);
}

void CIntroChoosePlanDlg::ChooseFullPlan() {
    CMoxDoc* doc = GetPlan();
    if (!doc) return;
    CChoosePlanHooks hooks(this);
    SwitchToFullPlan(*doc);
}
