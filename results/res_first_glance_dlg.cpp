#include "results/res_first_glance_dlg.h"

#include <optional>

#include "core/display_options.h"
#include "core/text_string_table.h"
#include "document/moxdoc.h"
#include "pages/plan_status_light.h"
#include "platform/win/framework/data_exchange.h"
#include "results/model/desk_top_options.h"
#include "results/model/summary_pages.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"
#include "toolkit/controls/static_3d.h"

IMPLEMENT_DYNCREATE(CRes1stGlanceDlg, CBookDlg)

namespace {
// The status light's display mode on this page.
constexpr int kGlanceStatusMode = 3;
// The graph's frame, as the result pages draw it.
constexpr WORD kGlanceGraphFrame = 1;
}  // namespace

CRes1stGlanceDlg::CRes1stGlanceDlg() : CBookDlg(kTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kStatusLight, RUNTIME_CLASS(C3DStatic)},
        {kTodaysDollarsCheck, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {kGraphStatic, nullptr},  // the graph's own
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    m_graph.SetGraphId(kGraphId);
    if (CMoxDoc* plan = GetPlan()) {
        m_graph.SetDocument(plan);
        CDisplayOptions screen;
        LoadFromDeskTop(screen, *plan, kScreenOptions);
        m_graph.SetTodaysDollars(screen.todaysDollars);
    }
    // A first glance answers; it opens nothing.
    m_graph.GetOptions().drillDown = false;
}

BOOL CRes1stGlanceDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    if (auto* heading = dynamic_cast<C3DStatic*>(GetDlgItem(kHeading))) heading->m_backColor = RGB(192, 192, 192);
    m_graph.CreateGraph(FALSE, kGlanceGraphFrame);
    ShowStatus();
    return TRUE;
}

void CRes1stGlanceDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Control(dx, kGraphStatic, m_graph);
    if (!dx->m_bSaveAndValidate)
        ::CheckDlgButton(m_hWnd, kTodaysDollarsCheck, m_graph.GetTodaysDollars() ? BST_CHECKED : BST_UNCHECKED);
}

void CRes1stGlanceDlg::RefreshPage(int, int, LPARAM) {
    m_graph.Rebuild(TRUE);
    ShowStatus();
}

void CRes1stGlanceDlg::ShowStatus() {
    CMoxDoc* plan = GetPlan();
    if (!plan) return;
    const PlanStatusDisplay status =
        plan->GetProjection().DescribePlanStatus(m_graph.GetTodaysDollars(), kGlanceStatusMode, -1);
    ShowPlanStatusLight(::GetDlgItem(m_hWnd, kStatusLight), status, status.message.value_or(status.headline));
    if (const std::optional<uint32_t> text = FirstGlanceTextId(plan->GetPlanStatus()))
        ::SetDlgItemText(m_hWnd, kEncouragement, ResText(*text).c_str());
}

BOOL CRes1stGlanceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == kTodaysDollarsCheck) {
        // The results' screen choice: kept in the plan and shown at once.
        m_graph.SetTodaysDollars(!m_graph.GetTodaysDollars());
        if (CMoxDoc* plan = GetPlan())
            SaveToDeskTop(m_graph.GetOptions(), display_option::kTodaysDollars, *plan, kScreenOptions);
        m_graph.Rebuild(TRUE);
        ShowStatus();
    }
    return CBookDlg::OnCommand(wParam, lParam);
}
