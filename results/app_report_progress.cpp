/*
 * Passes report progress on to the application's panel, and does nothing while there is no
 * application object.
 */
#include "results/app_report_progress.h"

#include "shell/mox_app.h"
#include "shell/progress_dialog.h"

void CAppReportProgress::SetProgressStep(uint32_t stringId, const std::vector<std::string>& texts) {
    if (CMoxApp* app = GetMoxApp()) app->SetProgressStep(stringId, texts);
}

bool CAppReportProgress::OpenPanel(unsigned templateId, double defaultStep) {
    CMoxApp* app = GetMoxApp();
    // The default step is set only once a panel is open; false tells the caller that none was.
    if (app == nullptr || !app->ShowProgress(templateId)) return false;
    app->SetProgressDefaultStep(defaultStep);
    return true;
}

void CAppReportProgress::SetPanelFull() {
    if (CMoxApp* app = GetMoxApp()) app->SetProgress(1.0);
}

void CAppReportProgress::ClosePanel() {
    if (CMoxApp* app = GetMoxApp()) app->CloseProgress();
}
