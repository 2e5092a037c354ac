#pragma once
// CAppReportProgress: the result controls' "Creating %1..." steps shown in
// the application's progress panel (CMoxApp::SetProgressStep), which shows
// them only while a panel is open. The program installs one for its run.

#include "results/model/report_progress.h"

class CAppReportProgress : public CReportProgress {
public:
    void SetProgressStep(uint32_t stringId, const std::vector<std::string>& texts) override;
    bool OpenPanel(unsigned templateId, double defaultStep) override;
    void SetPanelFull() override;
    void ClosePanel() override;
};
