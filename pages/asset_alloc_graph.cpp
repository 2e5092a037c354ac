#include "pages/asset_alloc_graph.h"

#include <algorithm>
#include <cstdio>

#include "core/current_plan.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "portfolio/inv_port.h"
#include "portfolio/planned_alloc.h"

namespace {

constexpr double kStartAmount = 1000.0;
constexpr int kStatisticRows = 5;
constexpr COLORREF kPositiveColour = RGB(0, 0, 192);
constexpr COLORREF kNegativeColour = RGB(192, 0, 0);
constexpr COLORREF kAverageColour = RGB(0, 128, 0);
// The registered (tax-deferred) portfolios' and the dependants' kinds.
const CFlagSet kLimitedForeignKinds = CFlagSet::Of({9, 15});

// The mix's data and frontier are the plan's, whichever plan is current
// while the page builds.
CPlanContext* PlanOf(const CInvPort* portfolio) { return portfolio ? portfolio->GetPlan() : nullptr; }

}  // namespace

CAssetAllocGphCtl::CAssetAllocGphCtl() : m_dataDate(1900, 1), m_growthStartYear(TodaySDate().GetYear()) {}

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

bool CAssetAllocGphCtl::TakesForeignContent(const CInvPort& portfolio) {
    return (portfolio.GetKinds() & kLimitedForeignKinds).IsEmpty();
}

bool CAssetAllocGphCtl::IsMixGraph() const {
    // The graph id as selected, read without the virtual accessor.
    const auto id = static_cast<short>(m_selectedItem);
    return id == kMixGraph || id == kMixHistoricalGraph || id == kMixGrowthGraph || id == kMixReturnGraph;
}

const CAssetClass* CAssetAllocGphCtl::Class() const { return ResolveAssetClassRef(m_assetClass); }

bool CAssetAllocGphCtl::MixForeignContent() const { return m_portfolio && TakesForeignContent(*m_portfolio); }

const CPlannedAlloc* CAssetAllocGphCtl::GetSelectedItem() const {
    if (!m_portfolio) return nullptr;
    ScopedCurrentPlan current(PlanOf(m_portfolio));
    const int index = m_portfolio->GetPlannedAllocs().IndexAtDate(m_dataDate, ObjectEventDates(*m_portfolio));
    return m_portfolio->GetPlannedAllocs().GetEntry(index < 0 ? 0 : index);
}

const CAssetAlloc* CAssetAllocGphCtl::GetMixAllocation() const {
    const CPlannedAlloc* entry = GetSelectedItem();
    if (!entry) return nullptr;
    ScopedCurrentPlan current(PlanOf(m_portfolio));
    return entry->FindFrontierAllocation(MixForeignContent());
}

void CAssetAllocGphCtl::YearRange(int& first, int& last) const {
    first = 1;
    last = 0;
    CSDate start, end;
    if (IsMixGraph()) {
        const CPlannedAlloc* entry = GetSelectedItem();
        if (!entry) return;
        ScopedCurrentPlan current(PlanOf(m_portfolio));
        start = entry->MixHistoryStart(MixForeignContent(), 1);
        end = entry->MixHistoryEnd(MixForeignContent());
        // A mix without a class of history spans every month.
        if (start == CSDate::FromShort(CSDate::kFirstMonth) || end == CSDate::FromShort(CSDate::kLastMonth)) return;
    } else {
        const CAssetClass* c = Class();
        if (!c || c->GetHistory().IsEmpty()) return;
        start = c->GetHistory().GetStart();
        end = c->GetHistory().GetEnd();
    }
    if (m_useCommonStart && start < m_commonStart) start = m_commonStart;
    first = start.GetYear();
    last = end.GetYear();
}

CSDate CAssetAllocGphCtl::GetRangeStart() const {
    int first = 0, last = 0;
    YearRange(first, last);
    if (first > last) return TodaySDate();
    if (!IsMixGraph()) {
        const CAssetClass* c = Class();
        const CSDate start = c->GetHistory().GetStart();
        return m_useCommonStart && start < m_commonStart ? m_commonStart : start;
    }
    return CSDate(first, 1);
}

CSDate CAssetAllocGphCtl::GetRangeEnd() const {
    int first = 0, last = 0;
    YearRange(first, last);
    if (first > last) return TodaySDate();
    return IsMixGraph() ? CSDate(last, 12) : Class()->GetHistory().GetEnd();
}

void CAssetAllocGphCtl::Reset() {
    m_rows = 1;
    m_columns = 1;
    m_values.assign(1, 0.0);
    m_rowNames.clear();
    m_rowColors.clear();
}

void CAssetAllocGphCtl::BuildData(BOOL) {
    Reset();
    m_changed = false;
    const short id = GetSelection();
    if (IsMixGraph())
        BuildMixData(id);
    else
        BuildClassData(id);
}

template <typename ReturnOf>
void CAssetAllocGphCtl::BuildYearlyReturns(int first, int last, ReturnOf returnOf) {
    // Positive years and negative years as two rows, so each takes its
    // colour; the average as a reference line.
    m_firstYear = first;
    const int years = last - first + 1;
    m_rows = 3;
    m_columns = static_cast<short>(years);
    m_values.assign(static_cast<size_t>(3 * years), 0.0);
    double sum = 0.0;
    for (int y = 0; y < years; ++y) {
        const double r = returnOf(first + y) * 100.0;
        m_values[static_cast<size_t>(r >= 0 ? y : years + y)] = r;
        sum += r;
    }
    std::fill(m_values.begin() + 2 * years, m_values.end(), sum / years);
    m_rowColors = {kPositiveColour, kNegativeColour, kAverageColour};
}

template <typename ReturnOf>
void CAssetAllocGphCtl::BuildGrowth(int first, int last, ReturnOf returnOf) {
    first = std::min(std::max(first, m_growthStartYear), last);
    m_firstYear = first;
    const int years = last - first + 1;
    m_columns = static_cast<short>(years);
    m_values.assign(static_cast<size_t>(years), 0.0);
    double amount = kStartAmount;
    for (int y = 0; y < years; ++y) {
        amount *= 1.0 + returnOf(first + y);
        m_values[static_cast<size_t>(y)] = amount;
    }
    m_rowColors = {kPositiveColour};
}

template <typename Figures>
void CAssetAllocGphCtl::BuildStatistics(const Figures& figures) {
    // Worst year, likely low, expected, likely high, best five years.
    m_rows = kStatisticRows;
    m_values = {figures.GetMin1YearReturn().Get(), figures.GetLikelyLow().Get(), figures.GetExpectedReturn().Get(),
                figures.GetLikelyHigh().Get(), figures.GetMax5YearReturn().Get()};
    for (double& v : m_values) v *= 100.0;
}

void CAssetAllocGphCtl::BuildClassData(short id) {
    const CAssetClass* c = Class();
    if (!c) return;
    if (id == kReturnGraph) return BuildStatistics(*c);
    int first = 0, last = 0;
    YearRange(first, last);
    if (first > last) return;
    const auto returnOf = [c](int year) { return c->GetHistory().GetAtDate(CSDate(year, 1)).Get(); };
    if (id == kHistoricalGraph) {
        BuildYearlyReturns(first, last, returnOf);
        // The class's own average over all its data, not the years shown.
        std::fill(m_values.begin() + 2 * m_columns, m_values.end(), c->GetHistoryAverage().Get() * 100.0);
    } else if (id == kGrowthGraph) {
        BuildGrowth(first, last, returnOf);
    }
}

void CAssetAllocGphCtl::BuildMixData(short id) {
    const CAssetAlloc* alloc = GetMixAllocation();
    if (!alloc) return;
    if (id == kMixGraph) return BuildMixShares(*alloc);
    if (id == kMixReturnGraph) return BuildStatistics(*alloc);
    int first = 0, last = 0;
    YearRange(first, last);
    if (first > last) return;
    const CPlannedAlloc* entry = GetSelectedItem();
    const bool foreign = MixForeignContent();
    CPlanContext* plan = PlanOf(m_portfolio);
    const auto returnOf = [entry, foreign, plan](int year) {
        ScopedCurrentPlan current(plan);
        return entry->MixHistoricalReturn(foreign, CSDate(year, 1), 1).Get();
    };
    if (id == kMixHistoricalGraph)
        BuildYearlyReturns(first, last, returnOf);
    else
        BuildGrowth(first, last, returnOf);
}

void CAssetAllocGphCtl::BuildMixShares(const CAssetAlloc& alloc) {
    // A pie of one column: a slice a class held, in the mix's order.
    ScopedCurrentPlan current(PlanOf(m_portfolio));
    std::vector<double> shares;
    const CClassValueA& mix = alloc.GetMix();
    for (int i = 0; i < mix.GetCount(); ++i) {
        const CClassValue& element = mix.At(i);
        const CAssetClass* c = ResolveAssetClassRef(element.assetClass);
        if (!(element.value > 0.0) || !c) continue;
        shares.push_back(element.value.Get() * 100.0);
        m_rowNames.push_back(c->GetName());
        m_rowColors.push_back(c->GetColor());
    }
    if (shares.empty()) return;
    m_rows = static_cast<short>(shares.size());
    m_values = shares;
}

void CAssetAllocGphCtl::ScaleToFrontier() {
    // Every mix's figures on the one scale of the frontier's ends: the
    // allocations of the lowest and the highest rate span the others.
    ScopedCurrentPlan current(PlanOf(m_portfolio));
    double low = 0.0, high = 0.0;
    for (CCell rate : {m_lowestRate, m_highestRate}) {
        const CAssetAlloc* end = CPlannedAlloc(CSDate(1900, 1), rate, 1.0).FindFrontierAllocation(MixForeignContent());
        if (!end) return;
        low = std::min(low, end->GetMin1YearReturn().Get() * 100.0);
        high = std::max(high, end->GetMax5YearReturn().Get() * 100.0);
    }
    if (high > low) GraphSetAxisRange(m_graph, low, high);
}

void CAssetAllocGphCtl::FillData(double* data) { std::copy(m_values.begin(), m_values.end(), data); }

short CAssetAllocGphCtl::GetRowCount() { return m_rows; }

short CAssetAllocGphCtl::GetColumnCount() { return m_columns; }

void CAssetAllocGphCtl::SetColumnLabels(int) {
    const short id = GetSelection();
    const bool yearly =
        id == kHistoricalGraph || id == kGrowthGraph || id == kMixHistoricalGraph || id == kMixGrowthGraph;
    char label[16];
    for (int c = 0; c < m_columns; ++c) {
        if (yearly)
            std::snprintf(label, sizeof label, "%d", m_firstYear + c);
        else
            label[0] = '\0';
        SetColumnLabel(c, label);
    }
}

void CAssetAllocGphCtl::SetRowLabels(int firstRow) {
    for (int r = firstRow; r < m_rows; ++r)
        SetRowLabel(r, static_cast<size_t>(r) < m_rowNames.size() ? m_rowNames[static_cast<size_t>(r)].c_str() : "");
}

void CAssetAllocGphCtl::SetColors(int firstRow) {
    C3DGraph::SetColors(firstRow);
    for (int r = firstRow; r < m_rows && static_cast<size_t>(r) < m_rowColors.size(); ++r)
        SetSeriesColor(r, m_rowColors[static_cast<size_t>(r)]);
}

void CAssetAllocGphCtl::SetTitles(BOOL) {
    // The graph id stays the caller's: the base would choose an item here.
    for (int which = 0; which < 3; ++which) SetTitle(which, "");
    const short id = GetSelection();
    const bool growth = id == kGrowthGraph || id == kMixGrowthGraph;
    const bool yearly = id == kHistoricalGraph || id == kMixHistoricalGraph;
    // A year's positive and negative rows share its column (one of them is
    // 0), the average runs across them.
    SetChartType(id == kMixGraph ? 3 : growth ? 4 : yearly ? 1 : 2);
    if (m_rows == 3 && yearly) SetSeriesType(2, kGraphReferenceLine);
    SetUnitSymbol(growth ? 0 : 1, growth ? nullptr : "%");
    if (id == kMixReturnGraph && m_commonScale) ScaleToFrontier();
    // Only the mix's slices need naming: the panels say what the bars are.
    // The slices' names below the pie, one a line, leave it the control's
    // width.
    if (id == kMixGraph) GraphSetLegendColumns(m_graph, 1);
    Redraw(kGraphDrawPlainTitle | (id == kMixGraph ? kGraphDrawLegendBelow : kGraphDrawGrid | kGraphDrawNoLegend));
}
