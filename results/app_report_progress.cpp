#include "results/app_report_progress.h"

#include "shell/mox_app.h"

void CAppReportProgress::SetProgressStep(uint32_t stringId, const std::vector<std::string>& texts) {
    if (CMoxApp* app = GetMoxApp()) app->SetProgressStep(stringId, texts);
}
