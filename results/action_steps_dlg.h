#pragma once
// CActionStepsDlg: the Action Plan's Action Steps page (template 3027): the
// action steps report (106) with "Totals only"; help by the report's own
// context.

#include "results/results_ids.h"
#include "results/summary_report_page.h"

class CActionStepsDlg : public CSummaryReportPage, public CActionStepsDlgIds {
    DECLARE_DYNCREATE(CActionStepsDlg)
public:
    static constexpr int16_t kReportId = 106;
    CActionStepsDlg();
};
