#pragma once
// CSummaryReportPage: what the notebook's report pages share (the
// assumptions or alerts, the plan summary, the action steps): a report page
// (CReportDlg) over a text report of its own in placeholder 1766, its
// options loaded from the plan's screen options, with the switches the
// report's id offers, print and preview through the active view, and "Full
// Window", which opens a copy of the report in a window of its own; placed
// and painted as a notebook page.

#include <cstdint>

#include "results/report_dlg.h"

class CReportDefinitionCtl;

class CSummaryReportPage : public CReportDlg {
    DECLARE_DYNAMIC(CSummaryReportPage)
public:
    static constexpr int kFullWindowButton = 1534;

    // On the plan of its making (the notebook's), showing the report id.
    // With reportHelp, F1 shows the help of the report rather than the
    // notebook page's.
    CSummaryReportPage(UINT templateId, int16_t reportId, bool reportHelp);
    ~CSummaryReportPage() override;

    CReportDefinitionCtl& GetTextReport() const;

protected:
    // The report on the page's plan, then its options as the plan keeps them.
    void PrepareControl() override;
    BOOL OnPageCommand(int id, int code) override;
    // Another report in the control, composed at once when it is shown.
    void SelectReport(int16_t id);
};
