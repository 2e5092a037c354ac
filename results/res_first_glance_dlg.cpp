/*
 * Shows a portfolio graph with a status light and a line of encouragement. The graph is prepared
 * from the plan and the screen's today's dollars choice, and the status is then described in the
 * same dollars, so it has to be shown again after each refresh or switch. Options are not kept in
 * general; the today's dollars command turns keeping on just for its own run.
 */
#include "results/res_first_glance_dlg.h"

#include <memory>
#include <optional>

#include "core/display_options.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "pages/ef_graph_ctl.h"
#include "pages/plan_status_light.h"
#include "platform/base/scoped_value.h"
#include "results/model/desk_top_options.h"
#include "results/model/summary_pages.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNCREATE(CRes1stGlanceDlg, CGraphDlg)

namespace {
// The status light's display mode on this page.
constexpr int kGlanceStatusMode = 3;
}  // namespace

CRes1stGlanceDlg::CRes1stGlanceDlg() : CGraphDlg(kTemplate, std::make_unique<CEFGraphCtl>(), nullptr) {
    static const ControlClassEntry controls[] = {
        {kStatusLight, RUNTIME_CLASS(C3DStatic)},
        {result_page::kTodaysDollars, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {result_page::kGraphControl, nullptr},  // the graph's own
        {kControlMapEnd, nullptr},
    };
    Describe({.controls = controls});
    PlaceInNotebook(false);
    // The page reads the screen's choice itself and keeps only that one.
    SetKeepOptions(FALSE);
    GetPortfolioGraph().SetGraphId(kGraphId);
}

// The constructor makes the control as a CEFGraphCtl, which is what the cast relies on.
CEFGraphCtl& CRes1stGlanceDlg::GetPortfolioGraph() const { return *static_cast<CEFGraphCtl*>(m_control.get()); }

void CRes1stGlanceDlg::PrepareControl() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    GetPortfolioGraph().SetDocument(plan);
    // A temporary set of options: only today's dollars is carried to the graph, so the screen's
    // other choices do not affect this page.
    CDisplayOptions screen;
    LoadFromDeskTop(screen, *plan, kScreenOptions);
    GetPortfolioGraph().SetTodaysDollars(screen.todaysDollars);
}

void CRes1stGlanceDlg::ShowOptionControls() {
    CGraphDlg::ShowOptionControls();
    // A first glance answers; it opens nothing.
    GetPortfolioGraph().GetOptions().drillDown = false;
}

BOOL CRes1stGlanceDlg::OnInitDialog() {
    CGraphDlg::OnInitDialog();
    if (auto* heading = dynamic_cast<C3DStatic*>(GetDlgItem(kHeading))) heading->m_backColor = RGB(192, 192, 192);
    ShowStatus();
    return TRUE;
}

// The base goes first, because ShowStatus reads the graph's today's dollars setting.
void CRes1stGlanceDlg::RefreshPage(int hint, int reason, LPARAM data) {
    CGraphDlg::RefreshPage(hint, reason, data);
    ShowStatus();
}

// Does nothing without a plan or before the window exists. The light gets the status message, or
// the headline when there is none.
void CRes1stGlanceDlg::ShowStatus() {
    CMoxDoc* plan = GetPlan();
    if (!plan || !m_hWnd) return;
    const PlanStatusDisplay status =
        plan->GetProjection().DescribePlanStatus(GetPortfolioGraph().GetTodaysDollars(), kGlanceStatusMode, -1);
    ShowPlanStatusLight(::GetDlgItem(m_hWnd, kStatusLight), status, status.message.value_or(status.headline));
    // A status with no text of its own leaves the encouragement line as it was.
    if (const std::optional<uint32_t> text = FirstGlanceTextId(plan->GetPlanStatus()))
        ::SetDlgItemText(m_hWnd, kEncouragement, ResText(*text).c_str());
}

BOOL CRes1stGlanceDlg::OnPageCommand(int id, int code) {
    if (id != result_page::kTodaysDollars) return CGraphDlg::OnPageCommand(id, code);
    // The results' screen choice: kept in the plan and shown at once.
    {
        // Keeping is off on this page, so the base handler runs with it turned on; the inner
        // braces restore the old value before the status is shown.
        const ScopedValue<BOOL> keep(m_keepOptions, TRUE);
        CGraphDlg::OnPageCommand(id, code);
    }
    ShowStatus();
    return TRUE;
}
