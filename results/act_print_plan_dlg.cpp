/*
 * Runs the Print Plan page around a printed plan that the page owns and attaches to a hidden
 * control. The constructor makes the printed plan, the first data exchange gives it its window,
 * and refreshes and customisation then pass changes on to it. Printing and preview are not done
 * here but sent as commands to the view around the page.
 */
#include "results/act_print_plan_dlg.h"

#include "platform/win/framework/data_exchange.h"
#include "platform/win/framework/view.h"
#include "platform/win/messages.h"
#include "results/customize_plan_dlg.h"
#include "results/model/results_window_hooks.h"
#include "results/pp_report_ctl.h"
#include "results/print_plan.h"
#include "results/print_plan_dlg.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/engines/core_view.h"

IMPLEMENT_DYNCREATE(CActPrintPlanDlg, CBookDlg)

namespace {

const ControlClassEntry kPageControls[] = {
    {CPrintPlanDlg::kCustomizeButton, RUNTIME_CLASS(C3DPicBtn)},
    {CPrintPlanDlg::kPreviewButton, RUNTIME_CLASS(C3DPicBtn)},
    {CPrintPlanDlg::kPrintButton, RUNTIME_CLASS(C3DPicBtn)},
    // The printed plan takes the hidden control over in the exchange.
    {CActPrintPlanDlg::kHiddenReport, nullptr},
    {kControlMapEnd, nullptr},
};

// The view that holds the page, which prints the printables among its
// windows; the active plan view for a page outside one.
CCoreView* HoldingView(const CWnd& page) {
    // The search starts at the parent and climbs to the outermost window. FromHandlePermanent
    // finds only windows that already have a lasting object, so no temporary wrapper is made on
    // the way.
    for (HWND w = ::GetParent(page.m_hWnd); w != nullptr; w = ::GetParent(w))
        if (auto* view = dynamic_cast<CCoreView*>(CWnd::FromHandlePermanent(w))) return view;
    return ActivePlanView();
}

}  // namespace

CActPrintPlanDlg::CActPrintPlanDlg() : CActPrintPlanDlg(nullptr) {}

CActPrintPlanDlg::CActPrintPlanDlg(CMoxDoc* plan) : CBookDlg(kTemplateId, nullptr) {
    // The plan has to be set before the printed plan is made, because that is built on GetPlan().
    if (plan) SetPlan(plan);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = kPageControls});
    m_printedPlan = std::make_unique<CPPReportCtl>(GetPlan(), true);
}

CActPrintPlanDlg::~CActPrintPlanDlg() = default;

void CActPrintPlanDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    // The exchange can run many times, but a control may be attached only once; the window handle
    // tells whether it has been.
    if (m_printedPlan->GetSafeHwnd() == nullptr) DDX_Control(dx, kHiddenReport, *m_printedPlan);
}

BOOL CActPrintPlanDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    m_printedPlan->m_printable = 1;
    SetPrintPlanIcons(*this);
    return TRUE;
}

void CActPrintPlanDlg::RefreshPage(int, int, LPARAM) { m_printedPlan->PropagateValue(TRUE); }

BOOL CActPrintPlanDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // Tested before the notification code, so the command works however it was sent.
    if (id == kFullWindowCommand) {
        if (GetPlan()) OpenPrintedPlanWindow(*GetPlan(), CPrintedPlanWindowRequest{});
        return TRUE;
    }
    if (HIWORD(wParam) != BN_CLICKED) return CBookDlg::OnCommand(wParam, lParam);
    switch (id) {
    case CPrintPlanDlg::kPrintButton:
    case CPrintPlanDlg::kPreviewButton:
        // Sends the framework's own print commands and waits until the view has handled them.
        if (CCoreView* view = HoldingView(*this))
            view->SendMessage(WM_COMMAND, id == CPrintPlanDlg::kPrintButton ? ID_FILE_PRINT : ID_FILE_PRINT_PREVIEW, 0);
        return TRUE;
    case CPrintPlanDlg::kCustomizeButton:
        if (GetPlan()) {
            CCustomizePlanDlg customize(*GetPlan(), nullptr);
            // Cancel leaves the printed plan untouched. On OK the report is rebuilt first, and the
            // change is passed on after that.
            if (customize.DoModal() == IDOK) {
                m_printedPlan->BuildReport(TRUE);
                m_printedPlan->PropagateValue(TRUE);
            }
        }
        return TRUE;
    default: return CBookDlg::OnCommand(wParam, lParam);
    }
}
