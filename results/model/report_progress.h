#pragma once
// Where the result controls say what they are making ("Creating %1..."):
// the application's progress panel, which shows a step only while a panel
// is open. The program installs its panel; tests install a recorder; with
// none installed the steps go nowhere.

#include <cstdint>
#include <string>
#include <vector>

class CMoxDoc;

class CReportProgress {
public:
    virtual ~CReportProgress() = default;
    // A string-table text with "%1".."%4" filled from the texts.
    virtual void SetProgressStep(uint32_t stringId, const std::vector<std::string>& texts) = 0;
    // The panel of a build made of many reports (the printed plan): opened
    // with the share each step moves the gauge by; false when it did not
    // open (one is open already, or there is none to open).
    virtual bool OpenPanel(unsigned templateId, double defaultStep) {
        (void)templateId;
        (void)defaultStep;
        return false;
    }
    virtual void SetPanelFull() {}
    virtual void ClosePanel() {}
};

// The installed progress (null for none); installing returns the previous
// one. The caller keeps the object alive while it is installed.
CReportProgress* GetReportProgress();
CReportProgress* InstallReportProgress(CReportProgress* progress);

// The string-table text of the step.
constexpr uint32_t kCreatingReportText = 6873;  // "Creating %1..."

// "Creating %1..." with the id's title and suffix (the plan title's of the
// given plan), to the installed progress.
void ShowCreatingReport(int16_t reportId, const CMoxDoc* plan = nullptr);
