// The columns of the cash-flow tables: which months they stand for, and
// where a window scrolled to a date starts.

#include <algorithm>

#include "core/current_plan.h"
#include "document/moxdoc.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/model/shown_scope.h"

// Maps column numbers to dates and back from the shown start and end, where a monthly table has
// two columns to each step of years and other tables have one.
CSDate CEFReportModel::EffectiveStart() const { return ShownStart(*m_options, &m_doc.GetEventDates()); }

CSDate CEFReportModel::EffectiveEnd() const { return ShownEnd(*m_options, &m_doc.GetEventDates()); }

// From 2030 to 2040 a yearly table has 11 columns at step 1 and 3 at step 5; a monthly one has 22
// at step 1, and never fewer than 2.
int CEFReportModel::GetColumnCount() const {
    ScopedCurrentPlan current(&m_doc);
    const int years = EffectiveEnd().GetYear() - EffectiveStart().GetYear();
    if (!m_options->monthly) return years / Step() + 1;
    return std::max(2, (2 * years + 2) / Step());
}

// In a monthly table columns 4 and 5 both halve to 2, so they share a date.
CSDate CEFReportModel::ColumnDate(int column) const {
    ScopedCurrentPlan current(&m_doc);
    const CSDate start = EffectiveStart();
    if (!m_options->monthly) return start.PlusMonths(column * Step() * 12);
    return CSDate(start.GetYear(), 1).PlusMonths(column / 2 * Step() * 12);
}

// The suggested investments show each class's share beside its label.
int CEFReportModel::GetLabelColumnCount() const { return m_reportId == report_id::kSuggestedInvestments ? 2 : 1; }

bool CEFReportModel::IsYearlyColumn(int column) const { return !m_options->monthly || column % 2 == 1; }

// Two monthly columns make a year, hence 6 months each: column 4 lies 24 months on.
CSDate CEFReportModel::FirstVisibleDate(int firstColumn) const {
    ScopedCurrentPlan current(&m_doc);
    return EffectiveStart().PlusMonths(firstColumn * (m_options->monthly ? 6 : 12));
}

int CEFReportModel::ColumnForDate(CSDate date) const {
    if (date.IsUnsetOrInvalid()) return 0;
    ScopedCurrentPlan current(&m_doc);
    const int column = std::max(0, date.GetYear() - EffectiveStart().GetYear());
    return m_options->monthly ? 2 * column : column;
}
