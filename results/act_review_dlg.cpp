/*
 * Sets up the shared summary page with its own template and report.
 */
#include "results/act_review_dlg.h"

IMPLEMENT_DYNCREATE(CActReviewDlg, CSummaryReportPage)

CActReviewDlg::CActReviewDlg() : CSummaryReportPage(kTemplate, kReportId, true) {}
