/*
 * Shows a portfolio's planned rate of return against the frontier of suggested mixes, in four
 * views: mix, growth, historical and return. The page's state is the current portfolio, its rate,
 * the chosen view and the panel on display. Choosing a portfolio or a view, typing a rate or year,
 * and an update from outside all change that state and end in Refresh. Refresh picks the panel,
 * brings that panel's graph or picture up to date and remembers the view and portfolio in the
 * desk-top book. Opening the page must create the graphs and save the instruction's template
 * before the first Refresh.
 */
#include "pages/rtn_planned_dlg.h"

#include <string>

#include "core/format_amount.h"
#include "core/text_string_table.h"
#include "core/text_template.h"
#include "document/desk_top_book.h"
#include "document/moxdoc.h"
#include "pages/model/return_mix.h"
#include "pages/model/return_portfolios.h"
#include "pages/pages_ids.h"
#include "pages/return_rate_controls.h"
#include "platform/win/dialog.h"
#include "platform/win/framework/data_exchange.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/inv_port.h"
#include "portfolio/person_predicates.h"
#include "portfolio/taxable_port.h"
#include "shell/mox_auto_subclass.h"
#include "stubs/moxbmp/moxbmp.h"
#include "toolkit/controls/amount_exchange.h"
#include "toolkit/controls/bitmap_3d.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/static_styles.h"
#include "toolkit/controls/up_down_edit.h"

IMPLEMENT_DYNCREATE(CRtnPlannedDlg, CBookDlg)

namespace {

// The controls of the templates.
using namespace rtn_planned_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
// This array and the two after it are indexed by the view number and must keep the same order:
// view 1 is button 1544, the growth panel and the letter G.
constexpr int kPlannedViewButtons[] = {1414, 1544, 1547, 1708};
constexpr WORD kViewPanels[] = {CRtnPlannedDlg::kMixPanel, CRtnPlannedDlg::kGrowthPanel,
                                CRtnPlannedDlg::kHistoricalPanel, CRtnPlannedDlg::kReturnPanel};
constexpr char kViewLetters[] = {'M', 'G', 'H', 'P'};

// Desk-top book: the view of each page, and its portfolio link.
constexpr int kViewOptions[] = {25, 26};

constexpr uint32_t kLikelyRangeId = 50259;

// Rates typed as percentages with one decimal compare with the frontier's
// rates within this.
constexpr double kRateTolerance = 1e-9;

// The picture's frame type when the page opens; RefreshPage changes it to the one below.
constexpr WORD kPictureStyle = 2;
constexpr WORD kPictureStyleOnUpdate = 0;

template <typename T>
T* ControlOf(HWND page, int id) {
    // Finds only controls that already have a C++ object attached, so it must run after the base
    // OnInitDialog. A missing control, or one of another class, gives null, and the callers test
    // for that.
    return dynamic_cast<T*>(CWnd::FromHandlePermanent(::GetDlgItem(page, id)));
}

// Rates are fractions throughout: 0.075 is formatted as 7.5.
std::string Percent(double fraction) { return FormatAmount(fraction * 100.0, 1, true, false); }

}  // namespace

// The template named here does not settle which one is shown; CreateSieve chooses by the variant
// when the window is made.
CRtnPlannedDlg::CRtnPlannedDlg() : CBookDlg(kBeforeTemplate, nullptr) {
    // The graphs attach themselves in the data exchange: no class here.
    static const ControlClassEntry controls[] = {
        {kPlannedInstruction, RUNTIME_CLASS(C3DTxtInstr)},
        {kRateSpin, RUNTIME_CLASS(C3DSpinROR)},
        {kGauge, RUNTIME_CLASS(C3DGauge)},
        {kPlannedPicture, RUNTIME_CLASS(C3DBitmap)},
        {kPlannedYearEdit, RUNTIME_CLASS(C3DUpDownEdit)},
        {kTimeHorizon, RUNTIME_CLASS(C3DTxtLabel)},
        {kRiskTolerance, RUNTIME_CLASS(C3DTxtLabel)},
        {kPrimaryGoal, RUNTIME_CLASS(C3DTxtLabel)},
        {kPlannedViewButtons[0], RUNTIME_CLASS(C3DPicBtn)},
        {kPlannedViewButtons[1], RUNTIME_CLASS(C3DPicBtn)},
        {kPlannedViewButtons[2], RUNTIME_CLASS(C3DPicBtn)},
        {kPlannedViewButtons[3], RUNTIME_CLASS(C3DPicBtn)},
        {kMixGraph, nullptr},
        {kPlannedGrowthGraph, nullptr},
        {kPlannedHistoricalGraph, nullptr},
        {kPlannedReturnGraph, nullptr},
        {kControlMapEnd, nullptr},
    };
    // Static, like the tables around it, because Describe receives its address.
    static const PanelFrameRecord frames{1548, 1522};
    static const TabEntry panels[] = {
        {kTabRowIsTab, 0, 0, nullptr, kPicturePanel, 0, 0}, {kTabRowIsTab, 0, 0, nullptr, kMixPanel, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kGrowthPanel, 0, 0},  {kTabRowIsTab, 0, 0, nullptr, kHistoricalPanel, 0, 0},
        {kTabRowIsTab, 0, 0, nullptr, kReturnPanel, 0, 0},  {},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls, .frames = &frames, .panels = panels});
    // The bounds are read once, here. The gauge, the graphs' rate range and the choice between
    // graph and warning picture all work from these copies.
    if (const CMoxDoc* doc = GetPlan()) {
        m_lowestRate = doc->GetFrontierLowerBound();
        m_highestRate = doc->GetFrontierUpperBound();
    }
}

CRtnPlannedDlg::~CRtnPlannedDlg() = default;

CMoxDoc* CRtnPlannedDlg::Doc() const { return GetPlan(); }

// With no portfolio chosen the answer is false.
bool CRtnPlannedDlg::TakesForeignContent() const {
    return m_portfolio && CAssetAllocGphCtl::TakesForeignContent(*m_portfolio);
}

BOOL CRtnPlannedDlg::CreateSieve(CWnd* parent) {
    return Create(GetVariant() == ReturnVariant::Before ? kBeforeTemplate : kAfterTemplate, parent);
}

// Any value other than the three named gives the mix graph, so there is a graph to return for
// every number.
CAssetAllocGphCtl& CRtnPlannedDlg::GetGraph(int view) {
    switch (view) {
    case kGrowth: return m_growthGraph;
    case kHistorical: return m_historicalGraph;
    case kReturnAnalysis: return m_returnGraph;
    default: return m_mixGraph;
    }
}

BOOL CRtnPlannedDlg::OnInitDialog() {
    CMoxDoc* doc = Doc();
    const int variant = static_cast<int>(GetVariant());
    // The settings and the remembered portfolio are read before the base call, so that an exchange
    // made there finds the right rate in m_rate.
    if (doc) {
        m_oneOverallMix = doc->GetSettings().GetOneOverallMix() ? 1 : 0;
        if (const CDeskTopBook* book = doc->GetDeskTopBook()) m_portfolio = book->GetPortfolioSelection(variant);
    }
    LoadRate();
    CBookDlg::OnInitDialog();

    const HWND page = m_hWnd;
    m_rateSpin = ControlOf<C3DUpDownEdit>(page, kRateSpin);
    m_yearEdit = ControlOf<C3DUpDownEdit>(page, kPlannedYearEdit);
    m_picture = ControlOf<C3DBitmap>(page, kPlannedPicture);
    m_gauge = ControlOf<C3DGauge>(page, kGauge);
    for (size_t i = 0; i < m_viewButtons.size(); ++i)
        m_viewButtons[i] = ControlOf<C3DPicBtn>(page, kPlannedViewButtons[i]);

    // The step must be known before the gauge is set up and before CreateGraphs, which hands it to
    // the graphs as part of their rate range.
    if (m_rateSpin) m_rateStep = m_rateSpin->GetSpinButton()->m_step;
    if (m_gauge) SetUpReturnGauge(*m_gauge, m_lowestRate, m_highestRate, m_rateStep);
    for (C3DPicBtn* button : m_viewButtons)
        if (button) button->SetLatched(TRUE);
    if (m_picture) {
        m_picture->m_instance = GetInstanceHdl();
        m_picture->m_frameType = kPictureStyle;
        m_picture->m_backColor = RGB(255, 255, 255);
        m_picture->m_highlight = RGB(255, 255, 255);
        m_picture->m_shadow = RGB(255, 255, 255);
    }
    // The portfolio shown may not be the one remembered (one overall mix, or
    // one the list no longer offers): its rate is shown.
    LayOutPortfolioChoice();
    LoadRate();
    SetPercentText(::GetDlgItem(page, kRateSpin), m_rate.Get(), 1);
    CreateGraphs();

    // The control's text is the template for the instruction. It has to be saved before
    // OnViewChosen below, whose Refresh overwrites the control with the finished sentence.
    m_instruction = GetDlgItemString(page, kPlannedInstruction);
    int view = kMix;
    if (doc)
        if (const CDeskTopBook* book = doc->GetDeskTopBook()) view = book->GetOption(kViewOptions[variant]);
    // Only 0-3 are ever stored; anything else shows the mix.
    if (view < kMix || view > kReturnAnalysis) view = kMix;
    // Last, because it runs the first Refresh. No button is pushed yet, so the test for a repeated
    // click cannot stop it.
    OnViewChosen(view);
    return TRUE;
}

// Settles which portfolio the page shows as well as how the controls look. It may replace
// m_portfolio, so callers load the rate again afterwards.
void CRtnPlannedDlg::LayOutPortfolioChoice() {
    const HWND combo = ::GetDlgItem(m_hWnd, kPortfolioCombo);
    const HWND label = ::GetDlgItem(m_hWnd, kPlannedPortfolioLabel);
    if (m_oneOverallMix) {
        for (HWND control : {combo, label}) {
            ::ShowWindow(control, SW_HIDE);
            ::EnableWindow(control, FALSE);
        }
        // One overall mix leaves nothing to choose: the joint taxable portfolio stands for the
        // whole plan, whatever was selected before.
        if (CMoxDoc* doc = Doc()) m_portfolio = doc->GetJointTaxablePort();
        return;
    }
    FillPortfolioList();
}

// Row i of the combo box must be m_listed[i], because OnPortfolioChosen turns the selected row
// straight into an index. The rows are therefore added in list order, and both lists are emptied
// together even when there is no plan.
void CRtnPlannedDlg::FillPortfolioList() {
    const HWND combo = ::GetDlgItem(m_hWnd, kPortfolioCombo);
    ::EnableWindow(combo, TRUE);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    m_listed.clear();
    // Stays -1 if the current portfolio is not offered. With three portfolios listed and the
    // second one current, it becomes 1.
    int selected = -1;
    if (CMoxDoc* doc = Doc()) {
        m_listed = OfferedPortfolios(*doc, GetVariant());
        for (size_t i = 0; i < m_listed.size(); ++i) {
            ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_listed[i]->GetCaption().c_str()));
            if (m_listed[i] == m_portfolio) selected = static_cast<int>(i);
        }
    }
    if (selected >= 0) {
        ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
    } else if (!m_listed.empty()) {
        ::SendMessage(combo, CB_SETCURSEL, 0, 0);
        // The current portfolio is not in the list, so the first one takes its place and the page
        // matches the row selected. An empty list leaves m_portfolio as it was.
        m_portfolio = m_listed.front();
    }
    ::ShowWindow(combo, SW_SHOW);
    const HWND label = ::GetDlgItem(m_hWnd, kPlannedPortfolioLabel);
    ::EnableWindow(label, TRUE);
    ::ShowWindow(label, SW_SHOW);
}

// The planned return is held per variant, so the same portfolio can have one rate before
// retirement and another after. Without a portfolio the rate is a default CCell.
void CRtnPlannedDlg::LoadRate() {
    m_rate = m_portfolio ? m_portfolio->GetPlannedReturn(static_cast<int>(GetVariant())) : CCell();
}

void CRtnPlannedDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    // The old rate and year are kept to tell whether the exchange changed either one.
    const CCell rate = m_rate;
    const int16_t year = m_growthStartYear;
    // Bounded by what the field's spin could hold; a rate outside the
    // suggested mixes is kept and answered by the warning picture.
    DDX_PlannedRate(dx, kRateSpin, m_rate);
    DDX_Short(dx, kPlannedYearEdit, m_growthStartYear);
    DDX_Control(dx, kMixGraph, m_mixGraph);
    DDX_Control(dx, kPlannedGrowthGraph, m_growthGraph);
    DDX_Control(dx, kPlannedHistoricalGraph, m_historicalGraph);
    DDX_Control(dx, kPlannedReturnGraph, m_returnGraph);
    // Loading stops here, and so does a save that changed nothing, which spares a store and a
    // graph rebuild. Typing 7.5 over 6.0 turns 0.06 into 0.075 and goes on.
    if (!dx->m_bSaveAndValidate || (rate == m_rate && year == m_growthStartYear)) return;
    // Stored before Refresh, so that the graphs are rebuilt from a plan that already holds the new
    // rate.
    if (CMoxDoc* doc = Doc()) StoreMixRate(*doc, m_portfolio, GetVariant(), m_rate);
    Refresh();
}

// Brings the page up to date after a change made elsewhere. UpdateData(FALSE) only loads the
// fields, so DoDataExchange returns before its store and nothing is written back to the plan from
// here.
void CRtnPlannedDlg::RefreshPage(int, int, LPARAM) {
    CMoxDoc* doc = Doc();
    if (!doc || !m_hWnd) return;
    LoadRate();
    UpdateData(FALSE);
    const BOOL oneOverallMix = doc->GetSettings().GetOneOverallMix() ? 1 : 0;
    // The portfolio choice is laid out again only when this setting has changed. That can put
    // another portfolio in m_portfolio, for instance the joint one when the setting is turned on,
    // so the rate is loaded and shown a second time.
    if (oneOverallMix != m_oneOverallMix) {
        m_oneOverallMix = oneOverallMix;
        LayOutPortfolioChoice();
        LoadRate();
        UpdateData(FALSE);
    }
    // New class data moves the historical graph's start; the growth and
    // return graphs follow at their next build.
    const CSDate latest = CAssetAllocGphCtl::GetLatestClassDataDate(false);
    // The historical graph's present start serves as the record of the data date last used; if it
    // still matches, no graph needs marking.
    if (!(latest == m_historicalGraph.GetRangeStart())) {
        m_historicalGraph.SetCommonStart(latest);
        m_growthGraph.SetChanged(true);
        m_returnGraph.SetChanged(true);
    }
    if (m_picture) {
        m_picture->m_backColor = RGB(128, 128, 128);
        m_picture->m_frameType = kPictureStyleOnUpdate;
    }
    Refresh();
}

BOOL CRtnPlannedDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kPortfolioCombo && code == CBN_SELCHANGE) OnPortfolioChosen();
    // The button's position in the array is also the view number. The message goes on to the base
    // class whether or not it was handled here.
    for (int i = 0; i < 4; ++i)
        if (id == kPlannedViewButtons[i] && code == BN_CLICKED) OnViewChosen(i);
    return CBookDlg::OnCommand(wParam, lParam);
}

void CRtnPlannedDlg::OnPortfolioChosen() {
    const HWND combo = ::GetDlgItem(m_hWnd, kPortfolioCombo);
    const auto item = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when no row is selected; the check also keeps the index within
    // m_listed.
    if (item < 0 || static_cast<size_t>(item) >= m_listed.size()) return;
    m_portfolio = m_listed[static_cast<size_t>(item)];
    if (CMoxDoc* doc = Doc()) ChooseForeignContentFor(*doc, TakesForeignContent());
    LoadRate();
    // The field is written directly, with no UpdateData, so the new portfolio's rate is shown
    // without a saving exchange running on the old text.
    SetPercentText(::GetDlgItem(m_hWnd, kRateSpin), m_rate.Get(), 1);
    Refresh();
}

// The view indexes the button array unchecked and must be 0 to 3. OnInitDialog corrects a
// remembered value first, and OnCommand passes its loop index.
void CRtnPlannedDlg::OnViewChosen(int view) {
    C3DPicBtn* button = m_viewButtons[static_cast<size_t>(view)];
    // A click on the view already chosen does nothing. A button that was not found does not count
    // as pushed, so its view is still set and refreshed.
    if (button && button == m_pushedButton) return;
    if (m_pushedButton) m_pushedButton->SetPushed(FALSE);
    m_pushedButton = button;
    if (button) button->SetPushed(TRUE);
    m_view = view;
    Refresh();
}

// The common end of every change. It does nothing without a plan or a window, and the Show methods
// it calls rely on that test.
void CRtnPlannedDlg::Refresh() {
    CMoxDoc* doc = Doc();
    if (!doc || !m_hWnd) return;
    ChooseForeignContentFor(*doc, TakesForeignContent());
    ShowInstruction();
    if (m_gauge) m_gauge->SetPos(m_rate.Get());
    // Must come before the switch, which goes by the panel actually shown: a rate outside the
    // frontier puts the picture there in place of the chosen view. Graphs on the other panels are
    // left alone, since choosing their view comes back here and rebuilds them.
    ShowPanel();
    switch (m_shownPanel) {
    case kPicturePanel: ShowPicture(); break;
    case kMixPanel:
        RebuildGraph(m_mixGraph);
        // Follows the rebuild because the profile is taken from the allocation the mix graph has
        // found; the likely range depends on the return graph in the same way.
        ShowProfile();
        break;
    case kGrowthPanel: ShowGrowthYears(); break;
    case kHistoricalPanel: RebuildGraph(m_historicalGraph); break;
    case kReturnPanel:
        RebuildGraph(m_returnGraph);
        ShowLikelyRange();
        break;
    default: break;
    }
    // m_view is remembered even while the warning picture covers it, so the next opening returns
    // to the view the user chose.
    Remember();
}

void CRtnPlannedDlg::ShowInstruction() {
    // The plan is used without a test, so this may be called only after Refresh has checked it.
    CMoxDoc& doc = *Doc();
    ScopedCurrentPlan current(&doc);
    // The owner decides both parts of the instruction: whose horizon the sentence describes and
    // who is named as its subject.
    const HorizonOwner owner = HorizonOwnerOf(doc, m_portfolio);
    const ReturnHorizon horizon = PlannedReturnHorizon(GetVariant(), owner, ReadHorizonDates(doc));
    const std::string sentence = HorizonSentence(horizon, IsRetiredToday(false, doc.GetEventDateSource()));
    const std::string subject = PlanningSubject(owner, IsSpouseAliveToday(doc.HasSpouse(), doc.GetEventDateSource()));
    ::SetDlgItemText(m_hWnd, kPlannedInstruction, FormatTemplate(m_instruction, subject, sentence).c_str());
}

void CRtnPlannedDlg::ShowPanel() {
    // With bounds of 0.04 and 0.08, a rate of 0.085 is outside and brings up the picture. A typed
    // 8.0 still counts as inside if its fraction differs from the bound by a rounding error.
    const bool outside =
        m_rate.Get() < m_lowestRate.Get() - kRateTolerance || m_rate.Get() > m_highestRate.Get() + kRateTolerance;
    const WORD wanted = outside ? kPicturePanel : kViewPanels[m_view];
    // The panel is not selected again when it is already up, so a new rate within the bounds
    // changes only its contents.
    if (wanted == m_shownPanel) return;
    SelectPanelByFrame(wanted, FALSE);
    m_shownPanel = wanted;
}

void CRtnPlannedDlg::ShowPicture() {
    if (!m_picture) return;
    // Only a rate outside the bounds leads here, so one that is not under is over. The tolerance
    // must be the same as in ShowPanel for that to hold.
    const bool under = m_rate.Get() < m_lowestRate.Get() - kRateTolerance;
    // The quotation marks are part of the name. A rate of 0.03 under a lowest rate of 0.04, in the
    // growth view, gives "IDB_UNDERG".
    const std::string name = std::string("\"IDB_") + (under ? "UNDER" : "OVER") + kViewLetters[m_view] + '"';
    // The bitmap is set again only when the side or the view has changed.
    if (name == m_pictureName) return;
    m_pictureName = name;
    m_picture->m_instance = GetInstanceHdl();
    m_picture->SetBitmapName(name.c_str());
}

void CRtnPlannedDlg::ShowProfile() {
    // Without an allocation the profile is read from an empty name, and the three fields are
    // written all the same.
    const CAssetAlloc* nearest = m_mixGraph.GetMixAllocation();
    const MixProfile profile = ReadMixProfile(nearest ? nearest->GetName() : std::string());
    ::SetDlgItemText(m_hWnd, kTimeHorizon, profile.time.c_str());
    ::SetDlgItemText(m_hWnd, kRiskTolerance, profile.tolerance.c_str());
    ::SetDlgItemText(m_hWnd, kPrimaryGoal, profile.goal.c_str());
}

void CRtnPlannedDlg::ShowGrowthYears() {
    // The portfolio is set before the graph is asked for its range, which bounds the year field.
    m_growthGraph.SetPortfolio(m_portfolio);
    const int first = m_growthGraph.GetRangeStart().GetYear();
    const int last = m_growthGraph.GetRangeEnd().GetYear();
    if (m_yearEdit) m_yearEdit->SetRange(first, last);
    // A start year from before the range is raised to its first year: 1985 becomes 1990 if the
    // range begins in 1990. The field is written directly, as this can run inside DoDataExchange.
    if (m_growthStartYear < first) {
        m_growthStartYear = static_cast<int16_t>(first);
        SetShortText(::GetDlgItem(m_hWnd, kPlannedYearEdit), m_growthStartYear);
    }
    m_growthGraph.SetGrowthStartYear(m_growthStartYear);
    RebuildGraph(m_growthGraph);
}

void CRtnPlannedDlg::ShowLikelyRange() {
    CMoxDoc* doc = Doc();
    if (!doc || !m_portfolio) return;
    ScopedCurrentPlan current(doc);
    // The graph's selected item leads to the allocation, looked up by whether the portfolio is
    // taxable. If either is missing, the sentence on the page stays as it was.
    const CPlannedAlloc* entry = m_returnGraph.GetSelectedItem();
    const CAssetAlloc* alloc = entry ? entry->FindFrontierAllocation(m_portfolio->IsTaxable()) : nullptr;
    if (!alloc) return;
    ::SetDlgItemText(m_hWnd, kPlannedRangeSentence,
                     FormatTemplate(ResText(kLikelyRangeId), Percent(alloc->GetLikelyLow().Get()),
                                    Percent(alloc->GetLikelyHigh().Get()))
                         .c_str());
}

// Writes under the variant's own slots what OnInitDialog reads back at the next opening. With one
// overall mix the portfolio written is the joint one.
void CRtnPlannedDlg::Remember() {
    CMoxDoc* doc = Doc();
    CDeskTopBook* book = doc ? doc->GetDeskTopBook() : nullptr;
    if (!book) return;
    const int variant = static_cast<int>(GetVariant());
    book->SetOption(kViewOptions[variant], m_view);
    book->SetPortfolioSelection(variant, m_portfolio);
}

// The date at which the graphs look up the portfolio's entry. Before retirement it is a year ahead
// of the first retirement, so June 2030 gives June 2029; afterwards it is the last retirement
// itself.
CSDate CRtnPlannedDlg::DataDate() const {
    if (GetVariant() == ReturnVariant::Before)
        return CSDate::MakeSymbolic(event_date::kFirstRetirement).Resolve(GetPlanEvents()).MinusMonths(12);
    return CSDate::MakeSymbolic(event_date::kLastRetirement).Resolve(GetPlanEvents());
}

// The suggested mix's graphs, over the current portfolio's entry in force
// at the data date.
void CRtnPlannedDlg::CreateGraphs() {
    const CSDate date = DataDate();
    struct GraphSetUp {
        CAssetAllocGphCtl* graph;
        short id;
        bool commonStart;
        CSDate start;
        bool ranged;
        WORD style;
    };
    // Growth and historical share one kind of start, the latest date of the class data, each asked
    // for with its own flag. The mix graph is the one without a rate range.
    const GraphSetUp graphs[] = {
        {&m_mixGraph, CAssetAllocGphCtl::kMixGraph, false, CSDate(), false, 5},
        {&m_growthGraph, CAssetAllocGphCtl::kMixGrowthGraph, true, CAssetAllocGphCtl::GetLatestClassDataDate(true),
         true, 5},
        {&m_historicalGraph, CAssetAllocGphCtl::kMixHistoricalGraph, true,
         CAssetAllocGphCtl::GetLatestClassDataDate(false), true, 5},
        {&m_returnGraph, CAssetAllocGphCtl::kMixReturnGraph, false, CSDate(), true, 3},
    };
    // Create comes last for each graph, once its portfolio, dates and range are in place.
    for (const GraphSetUp& g : graphs) {
        g.graph->SetPlan(Doc());
        g.graph->SetPortfolio(m_portfolio);
        g.graph->SetSelection(g.id);
        g.graph->SetDataDate(date);
        g.graph->SetUseCommonStart(g.commonStart);
        g.graph->SetCommonStart(g.start);
        g.graph->SetCommonScale(g.ranged);
        if (g.ranged) g.graph->SetRateRange(m_lowestRate, m_highestRate, m_rateStep);
        g.graph->Create(FALSE, g.style);
    }
    const int first = m_growthGraph.GetRangeStart().GetYear();
    if (m_yearEdit) {
        m_yearEdit->SetRange(first, m_growthGraph.GetRangeEnd().GetYear());
        // The field holds a year, so the formatting for percentages and amounts is switched off.
        m_yearEdit->SetPercent(FALSE);
        m_yearEdit->SetAmountFormat(FALSE);
    }
    // The page opens with growth starting in the first year the graph covers; the remembered state
    // does not include a year.
    m_growthStartYear = static_cast<int16_t>(first);
    SetShortText(::GetDlgItem(m_hWnd, kPlannedYearEdit), m_growthStartYear);
}

void CRtnPlannedDlg::RebuildGraph(CAssetAllocGphCtl& graph) {
    // The portfolio is passed at each rebuild because a graph that was not on display may still
    // hold the one chosen earlier.
    graph.SetPortfolio(m_portfolio);
    graph.Rebuild(TRUE);
}
