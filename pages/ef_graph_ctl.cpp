#include "pages/ef_graph_ctl.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/doc_series.h"
#include "core/utilities_growth.h"
#include "document/moxdoc.h"

namespace {

std::optional<DocSeries> SeriesOf(short id) {
    switch (id) {
    case CEFGraphCtl::kCashFlowGraph: return DocSeries::CashFlow;
    case CEFGraphCtl::kIncomeGraph: return DocSeries::TotalIncome;
    case CEFGraphCtl::kExpenseGraph: return DocSeries::TotalExpenses;
    case CEFGraphCtl::kPortfolioGraph: return DocSeries::PortfolioValue;
    case CEFGraphCtl::kNetWorthGraph: return DocSeries::NetWorth;
    default: return std::nullopt;
    }
}

}  // namespace

void CEFGraphCtl::BuildData(BOOL) {
    m_values.assign(1, 0.0);
    const std::optional<DocSeries> series = SeriesOf(GetGraphId());
    if (m_doc == nullptr || !series) return;
    const CSDate today = TodaySDate();
    const int last = CSDate::EndOfPlan().Resolve().MinusMonths(1).GetYear();
    m_firstYear = today.GetYear();
    if (last < m_firstYear) return;
    const CSumEff& values = m_doc->GetSeries(*series);
    m_values.assign(static_cast<size_t>(last - m_firstYear + 1), 0.0);
    for (int year = m_firstYear; year <= last; ++year) {
        const CSDate date(year, today.GetMonth());
        const double value = values.GetAtDate(date).Get();
        m_values[static_cast<size_t>(year - m_firstYear)] = m_todaysDollars ? ToTodaysDollars(value, date) : value;
    }
}

void CEFGraphCtl::FillData(double* data) { std::copy(m_values.begin(), m_values.end(), data); }

void CEFGraphCtl::SetColumnLabels(int) {
    if (m_values.size() < 2) return C3DGraph::SetColumnLabels(0);
    // A year every decade keeps the labels apart over a long plan.
    for (size_t c = 0; c < m_values.size(); ++c) {
        const int year = m_firstYear + static_cast<int>(c);
        SetColumnLabel(static_cast<int>(c), year % 10 == 0 ? std::to_string(year).c_str() : "");
    }
}

void CEFGraphCtl::SetTitles(BOOL) {
    // The graph id stays the caller's: the base would choose an item here.
    for (int which = 0; which < 3; ++which) SetTitle(which, "");
    const short id = GetGraphId();
    SetChartType(id == kPortfolioGraph || id == kNetWorthGraph ? 5 : 2);
    Redraw(kGraphDrawPlainTitle | kGraphDrawGrid | kGraphDrawNoLegend);
}
