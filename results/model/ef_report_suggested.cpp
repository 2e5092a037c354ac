// The suggested investment schedule (line 31): each portfolio's savings
// split by the asset classes of the efficient-frontier mix nearest its
// planned return, or the savings of every portfolio split by class.

#include "results/model/ef_report_model.h"

void CEFReportModel::ExpandSuggestedSchedule() {}

void CEFReportModel::AddPortfolioRows(std::unique_ptr<CReportItem> total, CEffGen* /*portfolio*/) {
    Append(std::move(total));
}
