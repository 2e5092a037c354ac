/*
 * Gives a view a printed plan to own and has the view print or preview it through its own command
 * handler. The dialog's result picks the path in RunPrintPlan, and both paths go through
 * RunViewCommand.
 */
#include "results/print_plan.h"

#include <memory>

#include "platform/win/framework/mdi_frame.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"
#include "platform/win/message_loop.h"
#include "results/pp_report_ctl.h"
#include "results/print_plan_dlg.h"
#include "shell/main_frame.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"
#include "toolkit/engines/core_view.h"

namespace {

// The id a printable's window takes among the view's children.
constexpr UINT kPrintableWindowId = 0xFFFF;

// SendMessage returns only after the view has handled the command, so PrintPlan can drop the
// printable straight afterwards.
void RunViewCommand(CMoxDoc& plan, CCoreView& view, UINT command) {
    PreparePrintedPlan(plan, view);
    if (view.GetSafeHwnd()) ::SendMessage(view.m_hWnd, WM_COMMAND, command, 0);
}

}  // namespace

// A printable the view already owns is left as it is.
void PreparePrintedPlan(CMoxDoc& plan, CCoreView& view) {
    if (view.m_ownedPrintable) return;
    auto printedPlan = std::make_unique<CPPReportCtl>(&plan, true);
    if (view.GetSafeHwnd())
        printedPlan->Create("STATIC", "", WS_CHILD | WS_CLIPSIBLINGS, RECT{}, &view, kPrintableWindowId);
    // Set after the constructor has already given the sections the earlier value; PrepareSection
    // passes the new one on when it makes their windows.
    printedPlan->m_printable = 1;
    printedPlan->PropagateValue(TRUE);
    view.m_ownedPrintable = std::move(printedPlan);
}

void PrintPlan(CMoxDoc& plan, CCoreView& view) {
    CWaitCursor wait;
    RunViewCommand(plan, view, ID_FILE_PRINT);
    view.DeletePrintable();
}

void PreviewPlan(CMoxDoc& plan, CCoreView& view) {
    CWaitCursor wait;
    RunViewCommand(plan, view, ID_FILE_PRINT_PREVIEW);
}

// A missing link in the chain, or an active view of another class, gives null.
CCoreView* ActivePlanView() {
    CMoxApp* app = GetMoxApp();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    return child ? dynamic_cast<CCoreView*>(child->GetActiveView()) : nullptr;
}

void RunPrintPlan(CPlanTemplateDoc& doc) { RunPrintPlan(doc, ActivePlanView()); }

// The dialog runs even without a view, so the plan can still be customised.
void RunPrintPlan(CPlanTemplateDoc& doc, CCoreView* view) {
    CPrintPlanDlg dialog(doc.GetPlan());
    if (dialog.DoModal() != IDOK || view == nullptr) return;
    if (dialog.GetResult() == CPrintPlanDlg::kPrint)
        PrintPlan(doc.GetPlan(), *view);
    else if (dialog.GetResult() == CPrintPlanDlg::kPreview)
        PreviewPlan(doc.GetPlan(), *view);
}
