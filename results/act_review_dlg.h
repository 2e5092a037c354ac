#pragma once
// CActReviewDlg: the Action Plan's Summary page (template 3031): the plan
// summary report (105) with "Today's dollars"; help by the report's own
// context.

#include "results/results_ids.h"
#include "results/summary_report_page.h"

class CActReviewDlg : public CSummaryReportPage, public CActReviewDlgIds {
    DECLARE_DYNCREATE(CActReviewDlg)
public:
    static constexpr int16_t kReportId = 105;
    CActReviewDlg();
};
