/*
 * Runs the page that shows a topic as a graph or table in an upper pane and as a report below,
 * with a splitter between them. Topic, view, person and split are stored in the plan; handlers
 * write a choice there, and ShowViews reads the topic back and brings the panes in line. Panes are
 * made when first shown, and the pending flags put off rebuilding a hidden one until it is needed.
 * The panes share m_options, and a separate print copy is refilled after changes. OnInitDialog
 * must have run first, for which m_options serves as the sign.
 */
#include "results/results_dlg.h"

#include <optional>

#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "pages/plan_status_light.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/window.h"
#include "results/ef_report_ctl.h"
#include "results/model/desk_top_options.h"
#include "results/model/report_ids.h"
#include "results/model/result_page_rules.h"
#include "results/model/results_page.h"
#include "results/pp_report_ctl.h"
#include "results/range_options_dlg.h"
#include "results/report_definition_ctl.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/engines/graph_instance.h"

IMPLEMENT_DYNCREATE(CResultsDlg, CBookDlg)

namespace {

// The combo boxes' entries: the topics in the order of desk-top option 21
// and the views of option 22.
constexpr const char* kTopicNames[] = {"Portfolio Value", "Net Worth", "Cash Flow",  "Income",
                                       "Expense",         "Savings",   "Withdrawals"};
// The index is the stored value: 0 is the graph, which is why m_graphView is view == 0.
constexpr const char* kViewNames[] = {"Graph", "Table"};
// The options dialog's title on this page: "Forecasts Workbook".
constexpr uint32_t kCustomizeTitle = 61307;
// The status line's display mode on this page.
constexpr int kStatusLineMode = 0;
// The panes' frames.
constexpr WORD kResultsPaneFrame = 1;

// The list is emptied first, so filling a box again doesn't double its entries.
template <std::size_t N>
void Fill(HWND combo, const char* const (&names)[N], int selected) {
    if (!combo) return;
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (const char* name : names) ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// A missing box and CB_ERR, the -1 for no selection, both count as entry 0, so the result can be
// stored or used as an index directly.
int Selection(HWND combo) {
    const LRESULT selected = combo ? ::SendMessage(combo, CB_GETCURSEL, 0, 0) : 0;
    return selected < 0 ? 0 : static_cast<int>(selected);
}

// ScreenToClient works on single points, so the corners are converted separately. A missing
// control gives an empty rectangle.
RECT RectInPage(HWND page, HWND control) {
    RECT r{};
    if (!control) return r;
    ::GetWindowRect(control, &r);
    POINT topLeft{r.left, r.top};
    POINT bottomRight{r.right, r.bottom};
    ::ScreenToClient(page, &topLeft);
    ::ScreenToClient(page, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace

CResultsDlg::CResultsDlg() : CBookDlg(kTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kTodaysDollarsCheck, RUNTIME_CLASS(C3DCheckBoxNorm)},
        // The placeholders are the presentations' own.
        {kGraphPlaceholder, nullptr},
        {kTablePlaceholder, nullptr},
        {kReportPlaceholder, nullptr},
        {kPrintCopyPlaceholder, nullptr},
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
}

CResultsDlg::~CResultsDlg() = default;

BOOL CResultsDlg::OnInitDialog() {
    // The shared options from the plan, and the three presentations over them.
    CMoxDoc* plan = GetPlan();
    // The presentations are given this one object. OnTodaysDollars relies on that: it changes
    // m_options and then just rebuilds the panes.
    m_options = std::make_unique<CDisplayOptions>();
    if (plan) LoadFromDeskTop(*m_options, *plan, kScreenOptions);
    m_graph = std::make_unique<CEFGraphCtl>(plan, m_options.get());
    m_table = std::make_unique<CEFReportCtl>(plan, *m_options);
    m_report = std::make_unique<CReportDefinitionCtl>(plan, *m_options);
    // The page's print copy: its sections and options are the page's, and a
    // rebuild opens no progress panel.
    m_printCopy = std::make_unique<CPPReportCtl>(plan, *m_options, false);
    m_printCopy->SetProgressAllowed(false);
    // The four presentations have to exist before this call, because DoDataExchange dereferences
    // them to attach them to their placeholders.
    CBookDlg::OnInitDialog();
    m_printCopy->m_printable = 1;

    const int topic = plan ? ReadPageChoice(*plan, results_page::kTopicOption) : 0;
    const int view = plan ? ReadPageChoice(*plan, results_page::kViewOption) : 0;
    m_graphView = view == 0;
    m_person = plan ? ReadPageChoice(*plan, results_page::kPersonOption) : 0;
    // FillCombos selects entry 0 in the topic and view boxes, so the stored choices are selected
    // after it. m_person is read before it, because the person box is filled with its choice.
    FillCombos();
    ::SendMessage(::GetDlgItem(m_hWnd, kTopicCombo), CB_SETCURSEL, static_cast<WPARAM>(topic), 0);
    ::SendMessage(::GetDlgItem(m_hWnd, kViewCombo), CB_SETCURSEL, static_cast<WPARAM>(view), 0);
    CreateSplitter();
    DecidePersonSelector();

    // The page prints them through its printed copy, none on its own.
    const TopicPresentations ids = PresentationsOfTopic(topic);
    m_graph->SetGraphId(ids.graph);
    m_table->SetSelection(ids.table);
    m_report->SetSelection(ids.report);
    m_graph->m_printable = 0;
    m_table->m_printable = 0;
    m_report->m_printable = 0;
    m_report->SetCompactTitle(true);
    // The upper pane not shown yet: the first ShowViews shows the view's.
    m_graph->ShowWindow(SW_HIDE);
    m_table->ShowWindow(SW_HIDE);
    // ShowViews makes the panes now that their ids are set. The print copy follows, since it takes
    // its ids from the panes.
    ShowViews();
    RebuildPrintCopy();
    return TRUE;
}

void CResultsDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    // m_options is created in OnInitDialog together with the four presentations, so testing it
    // covers the dereferences below.
    if (!m_options) return;
    DDX_Control(dx, kGraphPlaceholder, *m_graph);
    DDX_Control(dx, kTablePlaceholder, *m_table);
    DDX_Control(dx, kReportPlaceholder, *m_report);
    DDX_Control(dx, kPrintCopyPlaceholder, *m_printCopy);
    if (!dx->m_bSaveAndValidate)
        ::CheckDlgButton(m_hWnd, kTodaysDollarsCheck, m_options->todaysDollars ? BST_CHECKED : BST_UNCHECKED);
}

void CResultsDlg::FillCombos() {
    Fill(::GetDlgItem(m_hWnd, kTopicCombo), kTopicNames, 0);
    Fill(::GetDlgItem(m_hWnd, kViewCombo), kViewNames, 0);
    if (CMoxDoc* plan = GetPlan()) FillPersonBox(::GetDlgItem(m_hWnd, kPersonCombo), *plan, m_person);
}

// Works out the splitter's area from the template's controls. With the frame at 10,60 to 410,360
// and the topic box ending at 80, the area is 20,85 to 400,350. The height of the graph's
// placeholder goes to UpperPaneHeight along with the stored split.
void CResultsDlg::CreateSplitter() {
    // Inside the panes' frame, below the selectors.
    RECT area = RectInPage(m_hWnd, ::GetDlgItem(m_hWnd, kPaneFrame));
    area.left += 10;
    area.right -= 10;
    area.bottom -= 10;
    area.top = RectInPage(m_hWnd, ::GetDlgItem(m_hWnd, kTopicCombo)).bottom + 5;
    m_splitter.Create(this, area, kSplitterId);
    m_splitter.SetPane(0, m_graphView ? static_cast<CWnd*>(m_graph.get()) : m_table.get());
    m_splitter.SetPane(1, m_report.get());
    // Set before SetUpperHeight, so later changes of the split reach FitPanes. During this first
    // layout no pane has been made yet, and FitPanes skips those.
    m_splitter.SetLayoutListener([this] { FitPanes(); });
    CMoxDoc* plan = GetPlan();
    const int stored = plan ? ReadPageChoice(*plan, results_page::kSplitOption) : 0;
    const RECT placeholder = RectInPage(m_hWnd, ::GetDlgItem(m_hWnd, kGraphPlaceholder));
    m_splitter.SetUpperHeight(
        UpperPaneHeight(m_splitter.GetClientHeight(), stored, placeholder.bottom - placeholder.top));
}

// Runs when the splitter lays out its panes, and from PrepareGraph once the graph exists. The made
// flags matter because a report has nothing to measure until CreateReport has run.
void CResultsDlg::FitPanes() {
    // The graph's drawing fills its frame; a made report measures again.
    if (m_graph && m_graph->m_graph && m_graph->m_hWnd) {
        RECT r{};
        ::GetClientRect(m_graph->m_hWnd, &r);
        // Leaves 2 pixels free on each side for the frame: a client area of 300 by 200 gives a
        // drawing of 296 by 196 at 2,2.
        InflateRect(&r, -2, -2);
        ::MoveWindow(GraphGetWindow(m_graph->m_graph), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
    }
    if (m_table && m_tableMade) m_table->Rebuild(FALSE, TRUE);
    if (m_report && m_reportMade) m_report->Rebuild(FALSE, TRUE);
}

// Decides from the upper presentation, the spouse and the present choice whether the person box is
// offered. The choice that comes back may differ from the one passed in, so m_person is taken from
// the result.
void CResultsDlg::DecidePersonSelector() {
    CMoxDoc* plan = GetPlan();
    const TopicPresentations ids = PresentationsOfTopic(plan ? ReadPageChoice(*plan, results_page::kTopicOption) : 0);
    const int16_t shown = UpperPresentation(ids, m_graphView);
    // The leading :: is needed: inside the class the plain name means this method, not the free
    // function with the rules.
    const PersonSelector selector = ::DecidePersonSelector(shown, plan && plan->HasSpouse(), m_person);
    const bool show = selector.shown;
    m_person = selector.choice;
    const HWND combo = ::GetDlgItem(m_hWnd, kPersonCombo);
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(m_person), 0);
    ::ShowWindow(combo, show ? SW_SHOW : SW_HIDE);
    // A hidden choice is both persons, for every window of the plan.
    if (!show && plan) ChoosePerson(*plan, 0, *this);
}

// Rebuilds only when a pane that has been made shows another person's figures. Both upper panes
// are asked, so the hidden one is marked too and catches up when it is next shown.
void CResultsDlg::FollowPersonChoice() {
    CMoxDoc* plan = GetPlan();
    if (!plan || !m_options || !m_hWnd) return;
    const HWND combo = ::GetDlgItem(m_hWnd, kPersonCombo);
    if (combo && (::GetWindowLongPtr(combo, GWL_STYLE) & WS_VISIBLE)) {
        m_person = ReadPageChoice(*plan, results_page::kPersonOption);
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(m_person), 0);
    }
    const bool graph = m_graphMade && ShowsAnotherPerson(m_graph.get(), *plan);
    const bool table = m_tableMade && ShowsAnotherPerson(m_table.get(), *plan);
    if (!graph && !table) return;
    // Or-ed with the old value, so a rebuild still owed for another reason isn't forgotten.
    m_graphPending = m_graphPending || graph;
    m_tablePending = m_tablePending || table;
    // Makes ShowUpperPane go through its switch even though the right pane is already visible.
    m_personChanged = true;
    ShowViews();
    RebuildPrintCopy();
}

// Brings the page in line with the stored topic and m_graphView. Just the visible upper pane and
// the report are prepared; the other upper pane keeps its old id and its pending flag until the
// view changes.
void CResultsDlg::ShowViews() {
    CMoxDoc* plan = GetPlan();
    const TopicPresentations ids = PresentationsOfTopic(plan ? ReadPageChoice(*plan, results_page::kTopicOption) : 0);
    ShowUpperPane();
    if (m_graphView)
        PrepareGraph(ids.graph);
    else
        PrepareReportPane(*m_table, m_tableMade, m_tablePending, ids.table);
    PrepareReportPane(*m_report, m_reportMade, m_reportPending, ids.report);
    const int16_t upper = UpperPresentation(ids, m_graphView);
    ::ShowWindow(::GetDlgItem(m_hWnd, kTodaysDollarsCheck), OffersTodaysDollars(upper, ids.report) ? SW_SHOW : SW_HIDE);
    ShowStatusLine();
}

// The hidden pane is disabled as well, so it can't take the keyboard focus. IsWindowVisible also
// answers false while a parent is hidden, so on a hidden page the switch is simply carried out
// again.
void CResultsDlg::ShowUpperPane() {
    CWnd* shown = m_graphView ? static_cast<CWnd*>(m_graph.get()) : m_table.get();
    CWnd* hidden = m_graphView ? static_cast<CWnd*>(m_table.get()) : m_graph.get();
    if (!::IsWindowVisible(shown->m_hWnd) || m_personChanged) {
        hidden->ShowWindow(SW_HIDE);
        hidden->EnableWindow(FALSE);
        shown->EnableWindow(TRUE);
        shown->ShowWindow(SW_SHOW);
        m_splitter.SetPane(0, shown);
        m_splitter.RecalcLayout();
    }
    m_personChanged = false;
}

// A new id marks the graph for rebuilding, but a graph not made yet is created with that id at
// once, which settles the mark. An unchanged graph with nothing pending is left alone.
void CResultsDlg::PrepareGraph(short id) {
    if (m_graph->GetGraphId() != id) {
        m_graph->SetGraphId(id);
        m_graphPending = true;
    }
    if (!m_graphMade) {
        m_graph->CreateGraph(FALSE, kResultsPaneFrame);
        m_graphMade = true;
        m_graphPending = false;
        // The drawing window exists only from CreateGraph on, so the splitter's earlier layouts
        // couldn't size it.
        FitPanes();
    } else if (m_graphPending) {
        m_graph->Rebuild(TRUE);
        m_graphPending = false;
    }
}

// Serves the table and the report alike; made and pending are the caller's flags for that pane and
// are updated in place.
void CResultsDlg::PrepareReportPane(C3DReport& pane, bool& made, bool& pending, short id) {
    if (pane.GetSelection() != id) {
        // A made report composes itself for the id it is given.
        pane.SetSelection(id);
        // Setting the selection has already composed the report with the present options, so a
        // rebuild below would do the work twice.
        if (made) pending = false;
    }
    if (!made) {
        pane.CreateReport(FALSE, kResultsPaneFrame, TRUE);
        made = true;
    } else if (pending) {
        pane.Rebuild(TRUE, TRUE);
        pane.Invalidate(TRUE);
    }
    pending = false;
}

void CResultsDlg::ShowStatusLine() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    const PlanStatusDisplay status =
        plan->GetProjection().DescribePlanStatus(m_options->todaysDollars, kStatusLineMode, -1);
    ShowPlanStatusLight(::GetDlgItem(m_hWnd, kStatusLine), status, status.message.value_or(status.headline));
}

// The copy gets presentations of its own, because AddSection takes ownership and the ones on
// screen belong to the page. Their ids are read from the panes, so after a change of topic or view
// ShowViews has to run first.
void CResultsDlg::RebuildPrintCopy() {
    if (!m_printCopy) return;
    CMoxDoc* plan = GetPlan();
    m_printCopy->DeleteSections();
    m_printCopy->PropagateValue(TRUE);
    if (m_graphView)
        m_printCopy->AddSection(std::make_unique<CEFGraphCtl>(plan, m_options.get()), m_graph->GetGraphId());
    else
        m_printCopy->AddSection(std::make_unique<CEFReportCtl>(plan, *m_options), m_table->GetSelection());
    m_printCopy->AddSection(std::make_unique<CAuditReportCtl>(plan, *m_options), m_report->GetSelection());
}

void CResultsDlg::OnTopic() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    // Stored before anything else, since DecidePersonSelector and ShowViews read the topic from
    // the plan, not from the box.
    WritePageChoice(*plan, results_page::kTopicOption, Selection(::GetDlgItem(m_hWnd, kTopicCombo)));
    DecidePersonSelector();
    // The new topic's report starts at its top instead of at the old one's scroll position.
    if (m_reportMade) m_report->ScrollToCell(0, 0);
    ShowViews();
    RebuildPrintCopy();
}

void CResultsDlg::OnView() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    const int view = Selection(::GetDlgItem(m_hWnd, kViewCombo));
    m_graphView = view == 0;
    WritePageChoice(*plan, results_page::kViewOption, view);
    ShowViews();
    RebuildPrintCopy();
}

void CResultsDlg::OnPerson() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    // The page isn't rebuilt here; ChoosePerson leads back to FollowPersonChoice, which does it
    // when the figures differ.
    m_person = Selection(::GetDlgItem(m_hWnd, kPersonCombo));
    // Every window of the plan follows the choice, this page last.
    ChoosePerson(*plan, m_person, *this);
}

void CResultsDlg::OnTodaysDollars() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    m_options->todaysDollars = !m_options->todaysDollars;
    SaveToDeskTop(*m_options, display_option::kTodaysDollars, *plan, kScreenOptions);
    // The plan keeps the choice: closing the plan offers to save it.
    plan->GetChanges().SetModified(true);
    // Only presentations whose type offers today's dollars are marked, as the others don't change.
    // The hidden upper pane is included, so it is right when the view is switched.
    auto offers = [](int16_t id) { return (GetReportTypeFlags(id) & display_option::kTodaysDollars) != 0; };
    m_graphPending = m_graphPending || offers(m_graph->GetGraphId());
    m_tablePending = m_tablePending || offers(m_table->GetSelection());
    m_reportPending = m_reportPending || offers(m_report->GetSelection());
    ShowViews();
    RebuildPrintCopy();
}

void CResultsDlg::OnCustomize() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    const int16_t upper = m_graphView ? m_graph->GetGraphId() : m_table->GetSelection();
    // The dialog offers what either visible presentation supports: flags of 0x3 and 0x5 would give
    // 0x7. The same mask then limits what is saved to the plan.
    const uint16_t mask = GetReportTypeFlags(upper) | GetReportTypeFlags(m_report->GetSelection());
    CRangeOptionsDlg dialog(*plan, ResText(kCustomizeTitle), mask, *m_options, this);
    if (dialog.DoModal() != IDOK) return;
    SaveToDeskTop(*m_options, mask, *plan, kScreenOptions);
    m_graphPending = m_tablePending = m_reportPending = true;
    // Filling the print copy before ShowViews works here because customising changes options, not
    // the panes' ids.
    RebuildPrintCopy();
    ShowViews();
    // The dialog may have changed today's dollars; DoDataExchange sets the check box from the
    // option again.
    UpdateData(FALSE);
}

void CResultsDlg::RefreshPage(int, int, LPARAM) {
    // A refresh can come before OnInitDialog, when there are no panes to mark. Everything is
    // rebuilt otherwise, as a change of the plan can alter any figure.
    if (!m_options) return;
    if (CMoxDoc* plan = GetPlan()) FillPersonBox(::GetDlgItem(m_hWnd, kPersonCombo), *plan, m_person);
    m_graphPending = m_tablePending = m_reportPending = true;
    RebuildPrintCopy();
    ShowViews();
}

// The choices in the boxes and the check box go on to the base class after they are handled;
// customising ends here.
BOOL CResultsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        switch (id) {
        case kTopicCombo: OnTopic(); break;
        case kViewCombo: OnView(); break;
        case kPersonCombo: OnPerson(); break;
        default: break;
        }
    } else if (code == BN_CLICKED) {
        switch (id) {
        case kTodaysDollarsCheck: OnTodaysDollars(); break;
        case kCustomizeButton: OnCustomize(); return TRUE;
        default: break;
        }
    }
    return CBookDlg::OnCommand(wParam, lParam);
}

// Lets the visible report scroll by keyboard without having the focus. While a combo box has the
// focus the keys are left to it, because the arrows move its selection.
BOOL CResultsDlg::PreTranslateMessage(MSG* msg) {
    const HWND focus = ::GetFocus();
    const bool inCombo =
        focus && (focus == ::GetDlgItem(m_hWnd, kTopicCombo) || focus == ::GetDlgItem(m_hWnd, kViewCombo) ||
                  focus == ::GetDlgItem(m_hWnd, kPersonCombo));
    if (!inCombo && m_options) {
        // With the graph shown the report is the sole pane to navigate. With the table shown, keys
        // go to the report if the focus is in it, and to the table otherwise.
        const bool toReport =
            m_graphView || (focus && (focus == m_report->m_hWnd || ::IsChild(m_report->m_hWnd, focus)));
        C3DReport& target = toReport ? static_cast<C3DReport&>(*m_report) : *m_table;
        if (target.RouteNavigationKey(msg)) return TRUE;
    }
    return CBookDlg::PreTranslateMessage(msg);
}

BOOL CResultsDlg::CommitAndDestroy() {
    // A splitter without height (the page never laid out) keeps the share
    // the plan holds.
    CMoxDoc* plan = GetPlan();
    // The split is stored before the base class destroys the window, while the splitter still has
    // its heights.
    if (plan && m_splitter.GetClientHeight() > 0)
        WritePageChoice(*plan, results_page::kSplitOption,
                        SplitToStore(m_splitter.GetUpperHeight(), m_splitter.GetClientHeight(),
                                     ReadPageChoice(*plan, results_page::kSplitOption)));
    return CBookDlg::CommitAndDestroy();
}
