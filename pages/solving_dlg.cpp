#include "pages/solving_dlg.h"

#include <utility>

#include "core/text_template.h"
#include "document/moxdoc.h"
#include "pages/pages_ids.h"
#include "pages/plan_status_light.h"
#include "platform/win/dialog.h"
#include "toolkit/controls/picture_button_presets.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNAMIC(CSolvingDlg, CPanelDlg)

namespace {

constexpr PanelFrameRecord kSolvingFrames{2021, 1805};
constexpr int kOkPanel = 0;
constexpr int kAcceptPanel = 1;
const TabEntry kPanels[] = {
    {kTabRowIsTab, 0, 0, nullptr, 2022, 1, 0},
    {kTabRowIsTab, 0, 0, nullptr, 2023, 1, 0},
    {},
};

using namespace solving_dlg_ids;  // its dialogs' ids, named in resources/pages.rc
// The two lines of each panel.
constexpr int kLines[2][2] = {{2024, 2025}, {2026, 2027}};

const ControlClassEntry kSolvingControls[] = {
    {IDOK, RUNTIME_CLASS(C3DOk)},
    {kStatus, RUNTIME_CLASS(C3DTxtReport)},
    {2024, RUNTIME_CLASS(C3DTxtReport)},
    {2025, RUNTIME_CLASS(C3DTxtReport)},
    {2026, RUNTIME_CLASS(C3DTxtReport)},
    {2027, RUNTIME_CLASS(C3DTxtReport)},
    {kSolvingInstruction, RUNTIME_CLASS(C3DTxtInstr)},
    {kControlMapEnd, nullptr},
};

std::string WindowText(HWND window) {
    char text[512] = {};
    ::GetWindowText(window, text, sizeof text);
    return text;
}

}  // namespace

CSolvingDlg::CSolvingDlg(SolvingFacts facts, CWnd* parent)
    : CPanelDlg(kSolvingTemplate, parent), m_facts(std::move(facts)), m_sentences(DescribeSolving(m_facts)) {
    Describe({.subclass = RUNTIME_CLASS(CAutoSubClass),
              .controls = kSolvingControls,
              .frames = &kSolvingFrames,
              .panels = kPanels});
    SetPlan(PlanForNewWindow(parent));
}

BOOL CSolvingDlg::OnInitDialog() {
    if (!CPanelDlg::OnInitDialog()) return FALSE;
    SetWindowText(FormatTemplate(WindowText(m_hWnd), m_facts.name).c_str());
    const int panel = m_sentences.okPanel ? kOkPanel : kAcceptPanel;
    ShowPanel(panel, FALSE);
    // The light shows the plan as the search left it.
    if (CMoxDoc* doc = GetPlan())
        ShowPlanStatusLight(::GetDlgItem(m_hWnd, kStatus),
                            doc->GetProjection().DescribePlanStatus(false, 2, m_facts.planStatus), m_sentences.status);
    else
        ::SetDlgItemText(m_hWnd, kStatus, m_sentences.status.c_str());
    const int* lines = kLines[panel];
    ::SetDlgItemText(m_hWnd, lines[0], m_sentences.firstLine.c_str());
    ::SetDlgItemText(m_hWnd, lines[1], m_sentences.secondLine.c_str());
    ::ShowWindow(::GetDlgItem(m_hWnd, lines[0]), m_sentences.firstLine.empty() ? SW_HIDE : SW_SHOW);
    ::ShowWindow(::GetDlgItem(m_hWnd, lines[1]), m_sentences.secondLine.empty() ? SW_HIDE : SW_SHOW);
    if (panel == kAcceptPanel) {
        HWND instruction = ::GetDlgItem(m_hWnd, kSolvingInstruction);
        ::SetWindowText(instruction,
                        FormatTemplate(WindowText(instruction), m_facts.foundText, m_facts.valueText).c_str());
    }
    return TRUE;
}

BOOL CSolvingDlg::OnCmdMsg(UINT id, int code, CCmdUI* query) {
    if (code == CN_COMMAND && (id == kYes || id == kNo)) {
        if (query == nullptr) EndDialog(id == kYes ? kSolvingAccepted : IDOK);
        return TRUE;
    }
    return CPanelDlg::OnCmdMsg(id, code, query);
}
