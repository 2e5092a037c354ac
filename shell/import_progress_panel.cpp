/*
 * Runs an import's progress on the application's one progress panel: Show opens and disables it,
 * Begin and Step drive its text and gauge, and Close enables and closes it.
 */
#include "shell/import_progress_panel.h"

#include "platform/win/framework/frame_wnd.h"
#include "shell/mox_app.h"
#include "shell/progress_dialog.h"

CImportProgressPanel::CImportProgressPanel(CMoxApp& app, CWnd* parent) : m_app(app), m_parent(parent) {}

bool CImportProgressPanel::Show() {
    CWnd* parent = m_parent;
    if (parent == nullptr)
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_app.m_pMainWnd)) parent = frame->GetActiveFrame();
    m_shown = m_app.ShowProgress(kProgressTemplate, parent) != FALSE;
    if (m_shown && m_app.GetProgress() != nullptr) m_app.GetProgress()->EnableWindow(FALSE);
    return m_shown;
}

void CImportProgressPanel::Begin(uint32_t statusTextId) {
    m_app.SetProgress(0.0);
    m_app.SetProgressStep(statusTextId);
}

void CImportProgressPanel::Step() {
    // The panel is fetched anew for every step, so a step with no panel open does nothing.
    if (CInProgressDlg* panel = m_app.GetProgress()) panel->StepProgress(m_step);
}

void CImportProgressPanel::Close() {
    // A second Close, or one after a failed Show, leaves the application's panel alone.
    if (!m_shown) return;
    m_shown = false;
    if (CInProgressDlg* panel = m_app.GetProgress()) panel->EnableWindow(TRUE);
    m_app.SetProgress(1.0);
    m_app.CloseProgress();
}
