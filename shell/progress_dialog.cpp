#include "shell/progress_dialog.h"

#include <algorithm>

#include "core/text_string_table.h"
#include "core/text_template.h"
#include "platform/win/device_context.h"
#include "platform/win/paint.h"
#include "toolkit/controls/gauge_3d.h"
#include "toolkit/controls/static_styles.h"
#include "toolkit/controls/toolkit_fonts.h"
#include "toolkit/engines/conn_animation_control.h"

IMPLEMENT_DYNAMIC(CInProgressDlg, CPanelDlg)

namespace {

constexpr UINT kCancelingTextId = 61334;
// The toolkit font of the status text: 8-point bold.
constexpr int kStatusFont = 3;

const ControlClassEntry kProgressControls[] = {
    {kProgressStatusId, RUNTIME_CLASS(C3DText10)},
    {kProgressGaugeId, RUNTIME_CLASS(C3DGauge)},
    {kProgressAnimationId, RUNTIME_CLASS(C3DConnAnimation)},
    {kControlMapEnd, nullptr},
};

}  // namespace

CInProgressDlg::CInProgressDlg(UINT templateId, CWnd* parent, CancelCallback cancel)
    : CPanelDlg(templateId, parent), m_cancel(std::move(cancel)) {
    if (Create(templateId, parent)) ShowWindow(SW_SHOW);
}

const ControlClassEntry* CInProgressDlg::GetControlClassMap() { return kProgressControls; }

C3DGauge* CInProgressDlg::Gauge() const {
    CWnd* control = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kProgressGaugeId));
    return control && control->IsKindOf(RUNTIME_CLASS(C3DGauge)) ? static_cast<C3DGauge*>(control) : nullptr;
}

CStatic* CInProgressDlg::Status() const {
    CWnd* control = CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, kProgressStatusId));
    return control && control->IsKindOf(RUNTIME_CLASS(CStatic)) ? static_cast<CStatic*>(control) : nullptr;
}

BOOL CInProgressDlg::OnInitDialog() {
    CPanelDlg::OnInitDialog();
    CenterWindow();
    if (CStatic* status = Status(); status && status->IsKindOf(RUNTIME_CLASS(C3DStatic))) {
        auto* text = static_cast<C3DStatic*>(status);
        text->m_font = GetToolkitFont(kStatusFont);
        text->m_ownsFont = FALSE;
        text->m_textFormat = DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    }
    if (C3DGauge* gauge = Gauge()) {
        gauge->SetRange(0.0, 1.0);
        gauge->m_majorStep = 0.25;
        gauge->m_minorStep = 0.05;
        gauge->m_valueAsFraction = 1;
        gauge->m_scaleAsPercentage = 1;
    }
    return TRUE;
}

double CInProgressDlg::GetProgressPos() const {
    C3DGauge* gauge = Gauge();
    return gauge ? gauge->GetPos() : 0.0;
}

void CInProgressDlg::SetStepMessage(UINT stringId, const std::vector<std::string>& arguments) {
    if (GetProgressPos() >= 1.0) return;
    std::string text = ResText(stringId);
    const auto arg = [&](std::size_t i) { return i < arguments.size() ? std::string_view(arguments[i]) : ""; };
    FormatInPlace(text, arg(0), arg(1), arg(2), arg(3));
    SetStatusText(text);
    StepProgress(0.0);
}

void CInProgressDlg::SetStatusText(const std::string& text) {
    CStatic* status = Status();
    if (!status) return;
    status->SetWindowText(text.c_str());
    status->UpdateWindow();
}

void CInProgressDlg::SetProgressPos(double fraction) {
    C3DGauge* gauge = Gauge();
    if (!gauge) return;
    gauge->SetPos(fraction);
    gauge->UpdateWindow();
}

void CInProgressDlg::StepProgress(double step) {
    if (step == 0.0) step = m_defaultStep;
    SetProgressPos(std::min(1.0, GetProgressPos() + step));
}

void CInProgressDlg::OnCancel() {
    SetStatusText(ResText(kCancelingTextId));
    if (HWND cancel = ::GetDlgItem(m_hWnd, IDCANCEL)) ::EnableWindow(cancel, FALSE);
    if (m_cancel) m_cancel(this);
}
