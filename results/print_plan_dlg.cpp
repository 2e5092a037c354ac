/*
 * Shows the Print Plan choices and keeps the chosen one in m_result for the caller to read after
 * DoModal. The control table gives the buttons their picture class, and SetPrintPlanIcons then
 * dresses them once the window exists.
 */
#include "results/print_plan_dlg.h"

#include "platform/win/messages.h"
#include "results/customize_plan_dlg.h"
#include "shell/mox_auto_subclass.h"
#include "toolkit/controls/button_face.h"
#include "toolkit/controls/picture_button.h"
#include "toolkit/controls/static_styles.h"

IMPLEMENT_DYNCREATE(CPrintPlanDlg, CPanelDlg)

namespace {

// Pairs control ids with the classes that drive them; new entries go before the kControlMapEnd
// row.
const ControlClassEntry kPrintPlanControls[] = {
    {CPrintPlanDlg::kCustomizeButton, RUNTIME_CLASS(C3DPicBtn)},
    {CPrintPlanDlg::kPreviewButton, RUNTIME_CLASS(C3DPicBtn)},
    {CPrintPlanDlg::kPrintButton, RUNTIME_CLASS(C3DPicBtn)},
    {CPrintPlanDlg::kHeading, RUNTIME_CLASS(C3DPageTitle)},
    {kControlMapEnd, nullptr},
};

}  // namespace

// FromHandlePermanent finds only windows already attached to a C++ object, so a button that is
// missing, unattached or of another class is skipped.
void SetPrintPlanIcons(CWnd& window) {
    const struct {
        int id;
        int icon;
    } buttons[] = {
        {CPrintPlanDlg::kCustomizeButton, CPrintPlanDlg::kCustomizeIcon},
        {CPrintPlanDlg::kPreviewButton, CPrintPlanDlg::kPreviewIcon},
        {CPrintPlanDlg::kPrintButton, CPrintPlanDlg::kPrintIcon},
    };
    for (const auto& button : buttons) {
        auto* picture = dynamic_cast<C3DPicBtn*>(CWnd::FromHandlePermanent(::GetDlgItem(window.m_hWnd, button.id)));
        if (picture == nullptr) continue;
        picture->SetLayout(kPictureAbove);
        picture->m_pictureWidth = 32;
        picture->m_pictureHeight = 32;
        picture->SetIconResource(button.icon);
    }
}

CPrintPlanDlg::CPrintPlanDlg() : CPanelDlg(kTemplateId, nullptr) {
    SetPlan(PlanOfWindowBeingMade());
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = kPrintPlanControls});
}

CPrintPlanDlg::CPrintPlanDlg(CMoxDoc& plan, CWnd* parent) : CPanelDlg(kTemplateId, parent) {
    SetPlan(&plan);
    Describe({.subclass = RUNTIME_CLASS(CMoxAutoSubClass), .controls = kPrintPlanControls});
}

// The base call comes first because the lookups below need the controls' C++ objects.
BOOL CPrintPlanDlg::OnInitDialog() {
    CPanelDlg::OnInitDialog();
    SetPrintPlanIcons(*this);
    if (auto* heading = dynamic_cast<C3DStatic*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kHeading))))
        heading->m_backColor = RGB(192, 192, 192);
    return TRUE;
}

// The result is stored before EndDialog, so it is ready when DoModal returns. Escape also arrives
// as IDCANCEL with a zero notification code, which equals BN_CLICKED, and so ends with kNone.
BOOL CPrintPlanDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CPanelDlg::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
    case kPrintButton:
        m_result = kPrint;
        EndDialog(IDOK);
        return TRUE;
    case kPreviewButton:
        m_result = kPreview;
        EndDialog(IDOK);
        return TRUE;
    case kCustomizeButton:
        if (GetPlan()) {
            CCustomizePlanDlg customize(*GetPlan(), this);
            customize.DoModal();
        }
        return TRUE;
    // Posted, not sent, so help starts after this click has been handled.
    case kHelpButton: PostMessage(WM_COMMANDHELP, 0, 0); return TRUE;
    case IDCANCEL:
        m_result = kNone;
        EndDialog(IDCANCEL);
        return TRUE;
    default: return CPanelDlg::OnCommand(wParam, lParam);
    }
}
