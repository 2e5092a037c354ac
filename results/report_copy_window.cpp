/*
 * Passes a copied report control to one installed callback, and a command to the view that is
 * active in the main frame. The callback receives the copy by unique_ptr and so owns it.
 */
#include "results/report_copy_window.h"

#include <utility>

#include "platform/win/framework/frame_wnd.h"
#include "platform/win/framework/view.h"
#include "platform/win/framework/win_app.h"
#include "results/report_definition_ctl.h"

namespace {
// Made on first use, so an opener can be installed during another file's static initialisation.
ReportCopyOpener& Opener() {
    static ReportCopyOpener opener;
    return opener;
}
}  // namespace

void SetReportCopyOpener(ReportCopyOpener opener) { Opener() = std::move(opener); }

bool OpenReportCopy(CMoxDoc& plan, const CReportDefinitionCtl& report) {
    if (!Opener()) return false;
    Opener()(plan, std::make_unique<CReportDefinitionCtl>(report));
    return true;
}

// With no main frame, active frame or view the command is dropped silently.
void SendToActiveView(unsigned command) {
    CWinApp* app = AfxGetApp();
    CWnd* main = app ? app->m_pMainWnd : nullptr;
    if (!main || !main->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return;
    CFrameWnd* active = static_cast<CFrameWnd*>(main)->GetActiveFrame();
    CView* view = active ? active->GetActiveView() : nullptr;
    if (view) view->SendMessage(WM_COMMAND, command, 0);
}
