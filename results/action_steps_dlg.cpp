/*
 * Gives the shared summary page its own template and report number.
 */
#include "results/action_steps_dlg.h"

IMPLEMENT_DYNCREATE(CActionStepsDlg, CSummaryReportPage)

CActionStepsDlg::CActionStepsDlg() : CSummaryReportPage(kTemplate, kReportId, true) {}
