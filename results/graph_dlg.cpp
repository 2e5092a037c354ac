#include "results/graph_dlg.h"

#include "core/display_options.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "platform/win/window.h"
#include "results/model/desk_top_options.h"
#include "results/model/printed_plan.h"
#include "results/model/result_navigation.h"
#include "results/model/result_page_rules.h"
#include "results/pp_report_ctl.h"
#include "toolkit/controls/static_3d.h"
#include "toolkit/engines/graph_control.h"

IMPLEMENT_DYNAMIC(CGraphDlg, CResultPageDlg)

CGraphDlg::CGraphDlg(UINT templateId, std::unique_ptr<C3DGraph> control, CWnd* parent)
    : CResultPageDlg(templateId, std::move(control), parent) {}

CGraphDlg::~CGraphDlg() = default;

C3DGraph* CGraphDlg::GetGraph() const { return static_cast<C3DGraph*>(m_control.get()); }

namespace {

// The print copy's window among the page's children.
constexpr UINT kPrintCopyId = 0xFFFE;

}  // namespace

void CGraphDlg::CreateControl() {
    C3DGraph* graph = GetGraph();
    if (!graph || graph->GetSafeHwnd() || !graph->SubclassDlgItem(ControlId(), this)) return;
    graph->CreateGraph(HasTopicButtons(), kFrameSunken);
    EnableNavigation();
    CMoxDoc* plan = GetPlan();
    CDisplayOptions* options = GetOptions();
    if (plan == nullptr || options == nullptr || dynamic_cast<CEFGraphCtl*>(graph) == nullptr) return;
    m_printCopy = std::make_unique<CPPReportCtl>(plan, *options, false);
    m_printCopy->SetProgressAllowed(false);
    if (!m_printCopy->Create("STATIC", "", WS_CHILD | WS_CLIPSIBLINGS, RECT{}, this, kPrintCopyId)) {
        m_printCopy.reset();
        return;
    }
    m_printCopy->m_printable = 1;
    graph->m_printable = 0;
    // The graph's own buttons may have shown another graph since.
    m_printCopy->SetBeforePrinting([this] {
        if (m_printCopy->GetSectionCount() != 1 || m_printCopy->GetSectionId(0) != GetShownId()) RebuildPrintCopy();
    });
    RebuildPrintCopy();
}

void CGraphDlg::RebuildPrintCopy() {
    CMoxDoc* plan = GetPlan();
    if (!m_printCopy || plan == nullptr) return;
    m_printCopy->DeleteSections();
    m_printCopy->PropagateValue(TRUE);
    m_printCopy->AddSection(std::make_unique<CEFGraphCtl>(plan, GetOptions()), GetShownId());
    m_printCopy->SetPrintedTitle(PrintedPlanTitle(*plan));
}

void CGraphDlg::RebuildControl() {
    if (C3DGraph* graph = GetGraph(); graph && graph->GetSafeHwnd()) {
        graph->Rebuild(TRUE);
        graph->Invalidate(TRUE);
    }
    RebuildPrintCopy();
}

void CGraphDlg::ShowOptionControls() {
    CResultPageDlg::ShowOptionControls();
    const PageOptionControls controls = GraphPageControls(GetShownId());
    ShowControl(result_page::kCustomize, controls.customize);
    ShowControl(result_page::kTodaysDollars, controls.todaysDollars && GetOptions());
    for (int id : {result_page::kEarlier, result_page::kZoom, result_page::kLater})
        ShowControl(id, controls.navigation);
    ShowControl(result_page::kRrspOnly, controls.rrspOnly);
    const bool rrspOnly = DeskTopOption(kRrspOnlyOption) != 0;
    CheckDlgButton(m_hWnd, result_page::kRrspOnly, rrspOnly ? BST_CHECKED : BST_UNCHECKED);
    const GraphPersonRule rule =
        DecideGraphPersonRule(GetShownId(), HasSpouse(), rrspOnly, DeskTopOption(kPersonChoiceOption));
    if (CDisplayOptions* options = GetOptions()) options->drillDown = rule.drillDown;
    if (GetDlgItem(result_page::kPerson)) ShowPersonChoice(rule.person.shown, rule.person.choice);
}

BOOL CGraphDlg::OnPageCommand(int id, int code) {
    switch (id) {
    case result_page::kEarlier:
    case result_page::kZoom:
    case result_page::kLater: Navigate(id); return TRUE;
    case result_page::kRrspOnly: {
        const bool rrspOnly = DeskTopOption(kRrspOnlyOption) == 0;
        CDeskTopBook* book = GetPlan() ? GetPlan()->GetDeskTopBook() : nullptr;
        if (book) book->SetOption(kRrspOnlyOption, rrspOnly ? 1 : 0);
        ShowOptionControls();
        RebuildControl();
        return TRUE;
    }
    default: break;
    }
    const BOOL handled = CResultPageDlg::OnPageCommand(id, code);
    if (id == result_page::kTodaysDollars || id == result_page::kPerson) EnableNavigation();
    return handled;
}

void CGraphDlg::Customize() {
    CResultPageDlg::Customize();
    EnableNavigation();
}

void CGraphDlg::Navigate(int button) {
    auto* graph = dynamic_cast<CEFGraphCtl*>(GetGraph());
    CDisplayOptions* options = GetOptions();
    if (!graph || !options || !GetPlan()) return;
    const CStrDateA* events = GetPlanEvents();
    const GraphYears plan = {CSDate::StartOfPlan().Resolve(events), CSDate::EndOfPlan().Resolve(events)};
    const GraphYears shown = {options->start.Resolve(events), options->end.Resolve(events)};
    GraphYears moved = shown;
    if (button == result_page::kZoom) moved = ZoomGraphYears(shown, graph->GetColumnCount(), plan);
    if (button == result_page::kEarlier) moved = EarlierGraphYears(shown, plan);
    if (button == result_page::kLater) moved = LaterGraphYears(shown, plan);
    options->start = moved.start;
    options->end = moved.end;
    RebuildControl();
    // The caption names the years shown.
    RefreshCaption();
    EnableNavigation();
}

void CGraphDlg::EnableNavigation() {
    auto* graph = dynamic_cast<CEFGraphCtl*>(GetGraph());
    const CDisplayOptions* options = GetOptions();
    if (!graph || !options || !GetPlan()) return;
    const CStrDateA* events = GetPlanEvents();
    const GraphYears plan = {CSDate::StartOfPlan().Resolve(events), CSDate::EndOfPlan().Resolve(events)};
    const GraphNavigationEnabling enabling =
        EnableGraphNavigation({options->start.Resolve(events), options->end.Resolve(events)}, plan);
    if (CWnd* earlier = GetDlgItem(result_page::kEarlier)) earlier->EnableWindow(enabling.earlier);
    if (CWnd* later = GetDlgItem(result_page::kLater)) later->EnableWindow(enabling.later);
}
