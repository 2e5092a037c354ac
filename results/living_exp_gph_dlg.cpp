#include "results/living_exp_gph_dlg.h"

#include "document/moxdoc.h"
#include "platform/win/framework/data_exchange.h"
#include "results/living_exp_adj_dlg.h"
#include "results/model/results_page.h"
#include "results/model/summary_pages.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/field_styles.h"

IMPLEMENT_DYNCREATE(CLivingExpGphDlg, CBookDlg)

namespace {
// The graph's frame: an outline, its inside left unfilled.
constexpr WORD kLivingGraphFrame = 5;
}  // namespace

CLivingExpGphDlg::CLivingExpGphDlg() : CBookDlg(kTemplate, nullptr) {
    static const ControlClassEntry controls[] = {
        {kTodaysDollarsCheck, RUNTIME_CLASS(C3DCheckBoxNorm)},
        {kGraphStatic, nullptr},  // the graph's own
        {kControlMapEnd, nullptr},
    };
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = controls});
    if (CMoxDoc* plan = GetPlan()) {
        m_graph.SetDocument(plan);
        m_todaysDollars = ReadPageChoice(*plan, kLivingExpenseDollarsOption) != 0 ? 1 : 0;
    }
    m_graph.SetGraphId(kGraphId);
}

BOOL CLivingExpGphDlg::OnInitDialog() {
    CBookDlg::OnInitDialog();
    m_graph.SetTodaysDollars(m_todaysDollars != 0);
    m_graph.m_transparent = 1;
    m_graph.CreateGraph(FALSE, kLivingGraphFrame);
    return TRUE;
}

void CLivingExpGphDlg::DoDataExchange(CDataExchange* dx) {
    CBookDlg::DoDataExchange(dx);
    DDX_Control(dx, kGraphStatic, m_graph);
    DDX_Check(dx, kTodaysDollarsCheck, m_todaysDollars);
    if (!dx->m_bSaveAndValidate) {
        m_graph.SetGraphId(kGraphId);
    } else if (CMoxDoc* plan = GetPlan()) {
        WritePageChoice(*plan, kLivingExpenseDollarsOption, m_todaysDollars);
    }
}

void CLivingExpGphDlg::RefreshPage(int, int, LPARAM) { m_graph.Rebuild(TRUE); }

BOOL CLivingExpGphDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case kTodaysDollarsCheck:
            // Shown at once; the page's choice is stored with its data.
            m_graph.SetTodaysDollars(!m_graph.GetTodaysDollars());
            m_graph.Rebuild(TRUE);
            break;
        case kAdjustmentsButton:
            // A change marks the plan for recalculation, after which the
            // notebook refreshes the page.
            if (CMoxDoc* plan = GetPlan()) CLivingExpAdjDlg(*plan, this).DoModal();
            return TRUE;
        default: break;
        }
    }
    return CBookDlg::OnCommand(wParam, lParam);
}
