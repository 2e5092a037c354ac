#include "results/model/asset_alloc_graph_model.h"

#include <algorithm>

#include "core/current_plan.h"
#include "core/flag_set.h"
#include "document/moxdoc.h"
#include "portfolio/app_asset_tables.h"
#include "portfolio/asset_alloc.h"
#include "portfolio/asset_class.h"
#include "portfolio/inv_port.h"
#include "portfolio/planned_alloc.h"
#include "portfolio/taxable_port.h"

using namespace asset_alloc_graph;

namespace {

// The registered (tax-deferred) portfolios' and the dependants' kinds.
const CFlagSet kLimitedForeignKinds = CFlagSet::Of({9, 15});

// A statistic's row of ids 65 and 112.
constexpr int kStatisticRows = 5;
constexpr int kStatisticColumns = 3;

void AppendValue(CClassValueA& values, CCell value, AssetClassRef assetClass) {
    const CClassValue element{value, assetClass};
    values.Append(&element);
}

bool IsOneOverallMix(CMoxDoc* plan) { return plan != nullptr && plan->GetSettings().GetOneOverallMix(); }

}  // namespace

CAssetAllocGphModel::CAssetAllocGphModel() : m_graphDate(TodaySDate()), m_growthStartYear(TodaySDate().GetYear()) {}

void CAssetAllocGphModel::SetUseCommonStart(bool on) {
    m_useCommonStart = on;
    m_rangeStale = true;
}

void CAssetAllocGphModel::SetCommonStart(CSDate date) {
    m_commonStart = date;
    m_rangeStale = true;
}

void CAssetAllocGphModel::SetCommonScale(bool on) {
    m_commonScale = on;
    m_rangeStale = true;
}

void CAssetAllocGphModel::SetRateRange(CCell lowest, CCell highest, CCell step) {
    m_lowestRate = lowest;
    m_highestRate = highest;
    m_rateStep = step;
}

CSDate CAssetAllocGphModel::GetLatestClassDataDate(bool withInternational) {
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

bool CAssetAllocGphModel::TakesForeignContent(const CInvPort& portfolio) {
    return (portfolio.GetKinds() & kLimitedForeignKinds).IsEmpty();
}

CPlanContext* CAssetAllocGphModel::ScopePlan() const {
    if (m_plan) return m_plan;
    // Without a plan of its own the graph reads the one its portfolio
    // belongs to, or the current one.
    if (m_portfolio && m_portfolio->GetPlan()) return m_portfolio->GetPlan();
    return CurrentPlan();
}

const CInvPort* CAssetAllocGphModel::GetPortfolio() const {
    if (!IsOneOverallMix(m_plan)) return m_portfolio;
    // Every portfolio is brought to the one mix: the portfolio whose planned
    // return chooses it, as the schedules and the rebalancing report take it.
    ScopedCurrentPlan current(ScopePlan());
    CEffGenA& portfolios = m_plan->GetPortfolioList();
    for (int i = 0; i < portfolios.GetSize(); ++i)
        if (const auto* portfolio = dynamic_cast<const CInvPort*>(portfolios.GetGenerator(i)))
            return &portfolio->MixSource();
    return m_portfolio;
}

bool CAssetAllocGphModel::IsMixId() const { return m_id >= kPlannedMix && m_id <= kMixStatistics; }

bool CAssetAllocGphModel::IsClassId() const { return m_id >= kClassHistorical && m_id <= kClassStatistics; }

bool CAssetAllocGphModel::ForeignFlag() const {
    const CInvPort* portfolio = GetPortfolio();
    return portfolio && TakesForeignContent(*portfolio);
}

const CAssetClass* CAssetAllocGphModel::Class() const {
    ScopedCurrentPlan current(ScopePlan());
    return ResolveAssetClassRef(m_assetClass);
}

const CPlannedAlloc* CAssetAllocGphModel::GetSelectedItem() const {
    const CInvPort* portfolio = GetPortfolio();
    if (!portfolio) return nullptr;
    ScopedCurrentPlan current(ScopePlan());
    const int index = portfolio->GetPlannedAllocs().IndexAtDate(m_graphDate, ObjectEventDates(*portfolio));
    return portfolio->GetPlannedAllocs().GetEntry(index < 0 ? 0 : index);
}

const CAssetAlloc* CAssetAllocGphModel::GetMixAllocation() const {
    const CPlannedAlloc* entry = GetSelectedItem();
    if (!entry) return nullptr;
    ScopedCurrentPlan current(ScopePlan());
    return entry->FindFrontierAllocation(ForeignFlag());
}

CCell CAssetAllocGphModel::GetPlannedRate() const {
    ScopedCurrentPlan current(ScopePlan());
    const CInvPort* portfolio = GetPortfolio();
    if (!portfolio && m_plan) portfolio = m_plan->GetJointTaxablePort();
    return portfolio ? portfolio->GetPlannedReturnAt(m_graphDate) : CCell();
}

CSDate CAssetAllocGphModel::GetHistoryStartDate(int mode, const CPlannedAlloc* entry) const {
    const CSDate today = TodaySDate();
    const bool growth = m_id == kMixGrowth || m_id == kClassGrowth;
    CSDate ownStart, end, windowStart;
    if (m_id == kMixHistorical || m_id == kMixGrowth) {
        if (!entry) entry = GetSelectedItem();
        ScopedCurrentPlan current(ScopePlan());
        if (!entry || !entry->FindFrontierAllocation(ForeignFlag())) return today;
        ownStart = entry->MixHistoryStart(ForeignFlag(), 1);
        end = entry->MixHistoryEnd(ForeignFlag());
        // A mix without a class of history has no years to show.
        if (ownStart == CSDate::FromShort(CSDate::kFirstMonth) || end == CSDate::FromShort(CSDate::kLastMonth))
            return today;
        windowStart = entry->MixHistoryStart(ForeignFlag(), m_windowYears);
    } else if (m_id == kClassHistorical || m_id == kClassGrowth) {
        const CAssetClass* c = Class();
        if (!c || c->GetHistory().IsEmpty()) return today;
        ownStart = c->GetHistory().GetStart();
        end = c->GetHistory().GetEnd();
        windowStart = ownStart.PlusMonths((m_windowYears - 1) * 12);
    } else {
        return today;
    }
    if (mode == 0) return m_useCommonStart ? m_commonStart : ownStart;
    if (mode == 1) return end;
    CSDate first = m_useCommonStart ? m_commonStart.PlusMonths((m_windowYears - 1) * 12) : windowStart;
    if (growth && first.GetYear() < m_growthStartYear) first = CSDate(m_growthStartYear, first.GetMonth());
    return first;
}

CCell CAssetAllocGphModel::YearReturn(CSDate date) const {
    ScopedCurrentPlan current(ScopePlan());
    if (IsMixId()) {
        const CPlannedAlloc* entry = GetSelectedItem();
        return entry ? entry->MixHistoricalReturn(ForeignFlag(), date, m_windowYears) : CCell();
    }
    const CAssetClass* c = Class();
    return c ? c->HistoricalReturn(date, m_windowYears) : CCell();
}

void CAssetAllocGphModel::Build() {
    m_current.RemoveAll();
    m_planned.RemoveAll();
    m_yearlyReturns.Clear();
    m_growth.Clear();
    m_average = 0.0;
    ScopedCurrentPlan current(ScopePlan());
    if (m_id == kPlannedMix || m_id == kCurrentMix || m_id == kBothMixes) BuildMixes();
    if (m_id == kMixHistorical || m_id == kClassHistorical) BuildYearlyReturns();
    if (m_id == kMixGrowth || m_id == kClassGrowth) BuildGrowth();
}

void CAssetAllocGphModel::BuildMixes() {
    // The current amounts: every portfolio's with one overall mix, else the
    // portfolio's own.
    CClassValueA amounts;
    if (IsOneOverallMix(m_plan)) {
        CEffGenA& portfolios = m_plan->GetPortfolioList();
        for (int i = 0; i < portfolios.GetSize(); ++i)
            if (const auto* portfolio = dynamic_cast<const CInvPort*>(portfolios.GetGenerator(i)))
                amounts.Add(portfolio->GetHoldings());
    } else if (m_portfolio) {
        amounts.Assign(m_portfolio->GetHoldings());
    }
    if (m_id != kCurrentMix) {
        // The suggested shares of the whole current amount (at least 1, so
        // that a portfolio without holdings still shows its mix).
        const CCell total = std::max(amounts.Total().Get(), 1.0);
        if (const CAssetAlloc* alloc = GetMixAllocation()) {
            const CClassValueA& mix = alloc->GetMix();
            for (int i = 0; i < mix.GetCount(); ++i)
                if (mix.At(i).value != 0.0) AppendValue(m_planned, mix.At(i).value * total, mix.At(i).assetClass);
        }
    }
    if (m_id != kPlannedMix) m_current.Assign(amounts);
    if (m_id == kBothMixes) {
        for (int i = 0; i < m_planned.GetCount(); ++i)
            if (!m_current.FindClass(m_planned.At(i).assetClass))
                AppendValue(m_current, 0.0, m_planned.At(i).assetClass);
        for (int i = 0; i < m_current.GetCount(); ++i)
            if (!m_planned.FindClass(m_current.At(i).assetClass))
                AppendValue(m_planned, 0.0, m_current.At(i).assetClass);
        m_current.SortByClass();
        m_planned.SortByClass();
    }
}

void CAssetAllocGphModel::BuildYearlyReturns() {
    const CSDate end = GetRangeEnd();
    m_yearlyReturns.Reset(GetRangeStart(), end);
    for (CSDate d = GetRangeDate2(); d <= end; d = d.PlusMonths(12))
        m_yearlyReturns.SetAtDate(d, YearReturn(d) * 100.0);
    if (m_id == kClassHistorical) {
        const CAssetClass* c = Class();
        m_average = c ? c->GetHistoryAverage() * 100.0 : CCell();
    } else {
        const CPlannedAlloc* entry = GetSelectedItem();
        m_average = entry ? entry->GetRate() * 100.0 : CCell();
    }
}

void CAssetAllocGphModel::BuildGrowth() {
    const CSDate end = GetRangeEnd();
    m_growth.Reset(GetRangeStart(), end);
    CCell value = m_startAmount;
    for (CSDate d = GetRangeDate2(); d <= end; d = d.PlusMonths(12)) {
        value = value * (1.0 + YearReturn(d));
        m_growth.SetAtDate(d, value);
    }
}

const CClassValueA* CAssetAllocGphModel::ColumnArray(int column) const {
    if (m_id == kPlannedMix) return &m_planned;
    if (m_id == kCurrentMix) return &m_current;
    if (m_id == kBothMixes) return column == 0 ? &m_current : &m_planned;
    return nullptr;
}

short CAssetAllocGphModel::GetRowCount() const {
    if (const CClassValueA* column0 = ColumnArray(0)) return static_cast<short>(column0->GetCount());
    if (m_id == kMixHistorical || m_id == kClassHistorical) return 3;
    if (m_id == kMixStatistics || m_id == kClassStatistics) return kStatisticRows;
    return 1;
}

short CAssetAllocGphModel::GetColumnCount() const {
    if (m_id == kBothMixes) return 2;
    if (m_id == kMixHistorical || m_id == kClassHistorical) return static_cast<short>(m_yearlyReturns.GetCount());
    if (m_id == kMixGrowth || m_id == kClassGrowth) return static_cast<short>(m_growth.GetCount());
    if (m_id == kMixStatistics || m_id == kClassStatistics) return kStatisticColumns;
    return 1;
}

bool CAssetAllocGphModel::Statistics(double figures[5]) const {
    // Minimum 1-year, expected and maximum 5-year returns, then the range of
    // two years out of three.
    if (m_id == kMixStatistics) {
        const CAssetAlloc* alloc = GetMixAllocation();
        if (!alloc) return false;
        const CCell values[] = {alloc->GetMin1YearReturn(), alloc->GetExpectedReturn(), alloc->GetMax5YearReturn(),
                                alloc->GetLikelyLow(), alloc->GetLikelyHigh()};
        for (int i = 0; i < kStatisticRows; ++i) figures[i] = values[i].Get();
        return true;
    }
    const CAssetClass* c = Class();
    if (!c) return false;
    const CCell values[] = {c->GetMin1YearReturn(), c->GetExpectedReturn(), c->GetMax5YearReturn(), c->GetLikelyLow(),
                            c->GetLikelyHigh()};
    for (int i = 0; i < kStatisticRows; ++i) figures[i] = values[i].Get();
    return true;
}

std::vector<double> CAssetAllocGphModel::GetData() const {
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    std::vector<double> data(static_cast<size_t>(rows * columns), 0.0);
    const auto at = [&](int r, int c) -> double& { return data[static_cast<size_t>(r * columns + c)]; };
    if (ColumnArray(0)) {
        // A row is its class in column 0's array, looked up in each column.
        for (int r = 0; r < rows; ++r) {
            const AssetClassRef rowClass = ColumnArray(0)->At(r).assetClass;
            for (int c = 0; c < columns; ++c)
                if (const CClassValue* v = ColumnArray(c)->FindClass(rowClass)) at(r, c) = v->value.Get();
        }
    } else if (m_id == kMixHistorical || m_id == kClassHistorical) {
        for (int c = 0; c < columns; ++c) {
            const double r = m_yearlyReturns[c].Get();
            at(r > 0.0 ? 0 : 1, c) = r;
            at(2, c) = m_average.Get();
        }
    } else if (m_id == kMixGrowth || m_id == kClassGrowth) {
        for (int c = 0; c < columns; ++c) at(0, c) = m_growth[c].Get();
    } else if (m_id == kMixStatistics || m_id == kClassStatistics) {
        double figures[kStatisticRows] = {};
        if (!Statistics(figures)) return data;
        // The first three each in their own column, the range in all three.
        for (int r = 0; r < kStatisticRows; ++r)
            for (int c = 0; c < columns; ++c)
                if (r >= kStatisticColumns || r == c) at(r, c) = figures[r] * 100.0;
    }
    return data;
}

AssetClassRef CAssetAllocGphModel::GetRowClass(int row) const {
    const CClassValueA* column0 = ColumnArray(0);
    if (!column0 || row < 0 || row >= column0->GetCount()) return AssetClassRef();
    return column0->At(row).assetClass;
}
