/*
 * Opens windows for reports and graphs: it picks the control for an id or a request, wraps it in a
 * page and hands the page to the view of a new frame. The public functions end in OpenItemWindow
 * or OpenGraphItemWindow, which share OpenPage, except where Print Plan runs instead. Ownership
 * moves along that path from control to page to view, so a failure on the way destroys what was
 * built. Callers holding just a plan first get its document from FindPlanDocument and do nothing
 * without one.
 */
#include "results/result_window_opener.h"

#include <utility>

#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/framework/doc_template.h"
#include "platform/win/framework/frame_wnd.h"
#include "results/asset_alloc_rep_ctl.h"
#include "results/ef_report_ctl.h"
#include "results/graph_dlg.h"
#include "results/model/result_page_rules.h"
#include "results/model/results_window_hooks.h"
#include "results/pp_report_ctl.h"
#include "results/print_plan.h"
#include "results/report_definition_ctl.h"
#include "results/report_dlg.h"
#include "results/result_view.h"
#include "shell/mdi_child_windows.h"
#include "shell/mox_app.h"
#include "shell/plan_template_doc.h"

namespace {

// A function-local static is built on first use, so a runner can be installed at any time, even
// during another file's static initialisation. It starts empty and must be tested before the call,
// since calling an empty std::function throws.
PrintPlanRunner& PrintPlan() {
    static PrintPlanRunner runner;
    return runner;
}

// The page in a new window of the template; the page goes when none opens.
CResultPageDlg* OpenPage(CPlanTemplateDoc& doc, CMultiDocTemplate* tmpl, std::unique_ptr<CResultPageDlg> page) {
    CMoxApp* app = GetMoxApp();
    if (!app || !tmpl) return nullptr;
    // The plan comes first because the page reads it when its window is made. The control's id
    // must be set by now too, as GetShownId passes it on to the new window.
    page->SetPlan(&doc.GetPlan());
    CFrameWnd* child = app->OpenViewWindow(tmpl, doc, page->GetShownId());
    auto* view = child ? dynamic_cast<CDialogView*>(child->GetActiveView()) : nullptr;
    if (!view) return nullptr;
    // Taken before the move, after which the view owns the page. The pointer returned is good only
    // as long as the view keeps that page.
    CResultPageDlg* shown = page.get();
    view->SetDialog(std::move(page));
    // The frame was opened before it had a page, so its title is composed again now that there is
    // a caption to show.
    if (child->IsKindOf(RUNTIME_CLASS(CMDIBaseWnd))) static_cast<CMDIBaseWnd*>(child)->UpdateTitle();
    return shown;
}

// The allocation report returns before SetSelection, so it stays with the selection it was
// constructed with. A kind that is no report gives null, and OpenResultWindowFor then opens
// nothing.
std::unique_ptr<C3DReport> MakeReport(CMoxDoc& plan, const ResultPage& page) {
    std::unique_ptr<C3DReport> control;
    switch (page.control) {
    case ResultControl::CashFlowTable: control = std::make_unique<CEFReportCtl>(&plan); break;
    case ResultControl::TopicAnalysis: control = std::make_unique<CAuditReportCtl>(&plan); break;
    case ResultControl::TextReport: control = std::make_unique<CReportDefinitionCtl>(&plan); break;
    case ResultControl::AllocationReport: return std::make_unique<CAssetAllocRepCtl>(&plan);
    default: return nullptr;
    }
    control->SetSelection(page.reportId);
    return control;
}

}  // namespace

// Compares addresses, so the plan must be the very object the document holds, not an equal copy.
CPlanTemplateDoc* FindPlanDocument(const CMoxDoc& plan) {
    CMoxApp* app = GetMoxApp();
    CMultiDocTemplate* notebook = app ? app->GetNotebookTemplate() : nullptr;
    if (!notebook) return nullptr;
    for (CDocument* doc : notebook->GetDocuments())
        if (auto* planDoc = dynamic_cast<CPlanTemplateDoc*>(doc); planDoc && &planDoc->GetPlan() == &plan)
            return planDoc;
    return nullptr;
}

void SetPrintPlanRunner(PrintPlanRunner runner) { PrintPlan() = std::move(runner); }

BOOL OpenItemWindow(CPlanTemplateDoc& doc, UINT templateId, BOOL keepOptions, std::unique_ptr<C3DReport> control) {
    CMoxApp* app = GetMoxApp();
    auto page = std::make_unique<CReportDlg>(templateId, std::move(control), nullptr);
    page->SetKeepOptions(keepOptions);
    return OpenPage(doc, app ? app->GetReportTemplate() : nullptr, std::move(page)) != nullptr;
}

BOOL OpenGraphItemWindow(CPlanTemplateDoc& doc, UINT templateId, BOOL keepOptions, std::unique_ptr<C3DGraph> control) {
    CMoxApp* app = GetMoxApp();
    auto page = std::make_unique<CGraphDlg>(templateId, std::move(control), nullptr);
    page->SetKeepOptions(keepOptions);
    return OpenPage(doc, app ? app->GetGraphTemplate() : nullptr, std::move(page)) != nullptr;
}

void OpenResultWindowFor(CPlanTemplateDoc& doc, UINT shellTemplateId, int reportId) {
    const std::optional<ResultPage> page = ResultPageFor(shellTemplateId == kGraphTemplateId, reportId);
    if (!page) return;
    CMoxDoc& plan = doc.GetPlan();
    if (page->control == ResultControl::PrintedPlan) {
        if (PrintPlan()) PrintPlan()(plan);
        return;
    }
    if (page->control == ResultControl::CashFlowGraph) {
        auto graph = std::make_unique<CEFGraphCtl>(&plan);
        // The id is set before the page is made, because OpenPage asks the page for it when
        // opening the window.
        graph->SetGraphId(page->reportId);
        OpenGraphItemWindow(doc, page->templateId, TRUE, std::move(graph));
        return;
    }
    if (std::unique_ptr<C3DReport> report = MakeReport(plan, *page))
        OpenItemWindow(doc, page->templateId, TRUE, std::move(report));
}

void OpenLineWindowOf(CMoxDoc& plan, const CLineWindowRequest& request) {
    CPlanTemplateDoc* doc = FindPlanDocument(plan);
    if (!doc) return;
    auto control = std::make_unique<CEFReportCtl>(&plan);
    // Kept because the control is moved away below. When no window opens, the control is destroyed
    // with its page, so this pointer may be used after the call only if the call succeeded.
    CEFReportCtl* table = control.get();
    table->GetOptions() = request.options;
    table->SetSelection(request.reportId);
    table->SetSingleLine(request.line);
    table->SetPortfolioFilter(request.portfolioFilter);
    // With keepOptions FALSE the page's PrepareControl leaves the request's options alone; with
    // TRUE it would load the plan's over them.
    if (!OpenItemWindow(*doc, result_template::kReport, FALSE, std::move(control))) return;
    table->ScrollToDate(request.firstVisibleDate);
}

void OpenGraphWindowOf(CMoxDoc& plan, const CGraphWindowRequest& request) {
    CPlanTemplateDoc* doc = FindPlanDocument(plan);
    if (!doc) return;
    auto graph = std::make_unique<CEFGraphCtl>(&plan);
    graph->GetOptions() = request.options;
    graph->SetGraphId(request.graphId);
    OpenGraphItemWindow(*doc, result_template::kGraph, FALSE, std::move(graph));
}

void OpenPrintedPlanWindowOf(CMoxDoc& plan, const CPrintedPlanWindowRequest& request) {
    CPlanTemplateDoc* doc = FindPlanDocument(plan);
    if (!doc) return;
    OpenItemWindow(*doc, request.templateId, request.keepOptions, std::make_unique<CPPReportCtl>(&plan, true));
}

void OpenReportCopyWindowOf(CMoxDoc& plan, std::unique_ptr<CReportDefinitionCtl> copy) {
    if (CPlanTemplateDoc* doc = FindPlanDocument(plan))
        OpenItemWindow(*doc, result_template::kReport, TRUE, std::move(copy));
}

void RunPrintPlanOf(CMoxDoc& plan) {
    if (CPlanTemplateDoc* doc = FindPlanDocument(plan)) RunPrintPlan(*doc);
}
