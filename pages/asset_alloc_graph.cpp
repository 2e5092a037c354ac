#include "pages/asset_alloc_graph.h"

#include <algorithm>
#include <cstdio>

#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_class.h"

namespace {

constexpr double kStartAmount = 1000.0;
constexpr int kStatisticRows = 5;

}  // namespace

CAssetAllocGphCtl::CAssetAllocGphCtl() : m_growthStartYear(TodaySDate().GetYear()) {}

CSDate CAssetAllocGphCtl::GetLatestClassDataDate(bool withInternational) {
    CSDate latest(1900, 1);
    const CAssetClassA* classes = BuiltInAssetClasses();
    if (!classes) return latest;
    for (int i = 0; i < classes->GetSize(); ++i) {
        const CAssetClass* c = classes->GetClass(i);
        if (!c || c->GetHistory().IsEmpty() || (c->GetId() == -2 && !withInternational)) continue;
        if (latest < c->GetHistory().GetStart()) latest = c->GetHistory().GetStart();
    }
    return latest;
}

const CAssetClass* CAssetAllocGphCtl::Class() const { return ResolveAssetClassRef(m_assetClass); }

CSDate CAssetAllocGphCtl::GetRangeStart() const {
    const CAssetClass* c = Class();
    if (!c || c->GetHistory().IsEmpty()) return TodaySDate();
    CSDate start =
        m_useCommonStart && c->GetHistory().GetStart() < m_commonStart ? m_commonStart : c->GetHistory().GetStart();
    return start;
}

CSDate CAssetAllocGphCtl::GetRangeEnd() const {
    const CAssetClass* c = Class();
    if (!c || c->GetHistory().IsEmpty()) return TodaySDate();
    return c->GetHistory().GetEnd();
}

void CAssetAllocGphCtl::BuildData(BOOL) {
    m_rows = 1;
    m_columns = 1;
    m_values.assign(1, 0.0);
    const CAssetClass* c = Class();
    const short id = GetSelection();
    if (!c) return;
    if (id == kReturnGraph) {
        // Worst year, likely low, expected, likely high, best five years.
        m_rows = kStatisticRows;
        const double figures[kStatisticRows] = {c->GetMin1YearReturn().Get(), c->GetLikelyLow().Get(),
                                                c->GetExpectedReturn().Get(), c->GetLikelyHigh().Get(),
                                                c->GetMax5YearReturn().Get()};
        m_values.assign(figures, figures + kStatisticRows);
        for (double& v : m_values) v *= 100.0;
        return;
    }
    if (c->GetHistory().IsEmpty()) return;
    const CCellA& history = c->GetHistory();
    int first = GetRangeStart().GetYear();
    const int last = GetRangeEnd().GetYear();
    if (id == kGrowthGraph) first = std::max(first, m_growthStartYear);
    if (first > last) first = last;
    m_firstYear = first;
    const int years = last - first + 1;
    if (id == kHistoricalGraph) {
        // Positive years and negative years as two rows, so each takes its
        // colour; the average as a reference line.
        m_rows = 3;
        m_columns = static_cast<short>(years);
        m_values.assign(static_cast<size_t>(3 * years), 0.0);
        for (int y = 0; y < years; ++y) {
            const double r = history.GetAtDate(CSDate(first + y, 1)).Get() * 100.0;
            m_values[static_cast<size_t>(r >= 0 ? y : years + y)] = r;
            m_values[static_cast<size_t>(2 * years + y)] = c->GetHistoryAverage().Get() * 100.0;
        }
    } else if (id == kGrowthGraph) {
        m_columns = static_cast<short>(years);
        m_values.assign(static_cast<size_t>(years), 0.0);
        double amount = kStartAmount;
        for (int y = 0; y < years; ++y) {
            amount *= 1.0 + history.GetAtDate(CSDate(first + y, 1)).Get();
            m_values[static_cast<size_t>(y)] = amount;
        }
    }
}

void CAssetAllocGphCtl::FillData(double* data) { std::copy(m_values.begin(), m_values.end(), data); }

short CAssetAllocGphCtl::GetRowCount() { return m_rows; }

short CAssetAllocGphCtl::GetColumnCount() { return m_columns; }

void CAssetAllocGphCtl::SetColumnLabels(int) {
    const short id = GetSelection();
    if (id != kHistoricalGraph && id != kGrowthGraph) return C3DGraph::SetColumnLabels(0);
    char label[16];
    for (int c = 0; c < m_columns; ++c) {
        std::snprintf(label, sizeof label, "%d", m_firstYear + c);
        SetColumnLabel(c, label);
    }
}

void CAssetAllocGphCtl::SetTitles(BOOL) {
    // The graph id stays the caller's: the base would choose an item here.
    for (int which = 0; which < 3; ++which) SetTitle(which, "");
    SetChartType(GetSelection() == kGrowthGraph ? 4 : 2);
    Redraw(kGraphDrawPlainTitle | kGraphDrawGrid);
}
