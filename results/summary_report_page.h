#pragma once
// CSummaryReportPage: what the notebook's report pages share (the
// assumptions or alerts, the plan summary, the action steps): a text report
// of their own in placeholder 1766 over options loaded from the plan's
// screen options, the option check boxes the report's id offers, which
// write back into those options and rebuild it, printing and preview
// through the active view, and "Full Window", which opens a copy of the
// report in a window of its own. The page lays itself out as the template
// says and paints the notebook's background.

#include <cstdint>
#include <memory>

#include "interview/book_dlg.h"

class CReportDefinitionCtl;

class CSummaryReportPage : public CBookDlg {
    DECLARE_DYNAMIC(CSummaryReportPage)
public:
    static constexpr int kReportPlaceholder = 1766;
    static constexpr int kTodaysDollarsCheck = 2008;
    static constexpr int kTotalsOnlyCheck = 2010;
    static constexpr int kFullWindowButton = 1534;
    static constexpr int kPreviewButton = 1705;
    static constexpr int kPrintButton = 1704;

    // On the plan of its making (the notebook's), showing the report id.
    // With reportHelp, F1 shows the help of the report rather than the
    // notebook page's.
    CSummaryReportPage(UINT templateId, int16_t reportId, bool reportHelp);
    ~CSummaryReportPage() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // After a recalculation: the report composed again.
    void RefreshPage(int, int, LPARAM) override;

    CReportDefinitionCtl& GetReport() { return *m_report; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Another report in the control, composed at once when it is shown.
    void SelectReport(int16_t id);
    // The check boxes the shown id offers.
    void ShowOptionChecks();

private:
    // Inverts a display option, keeps it in the plan's screen options and
    // shows the report again.
    void ToggleOption(bool& option, uint16_t bit);

    std::unique_ptr<CReportDefinitionCtl> m_report;
    bool m_reportHelp;
};
