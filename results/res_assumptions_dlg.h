#pragma once
// CResAssumptionsDlg: the Results' Assumptions page (template 3101): the
// assumptions report (101) or the plan's alerts (100), as the radio choice
// says; the choice is kept in desk-top option 24, so the page opens again
// on it. The introduction ends with the note that fits the plan (a
// RapidoPlan's data are its assumptions).

#include "results/results_ids.h"
#include "results/summary_report_page.h"

class CResAssumptionsDlg : public CSummaryReportPage, public CResAssumptionsDlgIds {
    DECLARE_DYNCREATE(CResAssumptionsDlg)
public:
    CResAssumptionsDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

    // 0 the assumptions, 1 the alerts.
    int GetChoice() const { return m_choice; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_choice;
};
