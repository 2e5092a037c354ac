#pragma once
// CAssetAllocGphCtl: the graphs of the return pages and the asset-class
// information. Two families share the control:
// - one asset class's history (SetAssetClass): 110 the yearly returns
//   (positive years, negative years, the average), 111 the growth of $1,000
//   from the growth start year, 112 the class's return statistics;
// - a portfolio's suggested mix (SetPortfolio): the efficient-frontier
//   allocation nearest the planned return the portfolio has in force at the
//   data date: 60 the mix by asset class, 63 its yearly returns, 64 the
//   growth of $1,000 invested in it, 65 its return statistics.
// Any other id draws one empty cell.

#include <string>
#include <vector>

#include "core/asset_class_ref.h"
#include "core/cell.h"
#include "core/month_date.h"
#include "toolkit/engines/graph_control.h"

class CAssetAlloc;
class CAssetClass;
class CInvPort;
class CPlannedAlloc;

class CAssetAllocGphCtl : public C3DGraph {
public:
    static constexpr short kMixGraph = 60;
    static constexpr short kMixHistoricalGraph = 63;
    static constexpr short kMixGrowthGraph = 64;
    static constexpr short kMixReturnGraph = 65;
    static constexpr short kHistoricalGraph = 110;
    static constexpr short kGrowthGraph = 111;
    static constexpr short kReturnGraph = 112;

    CAssetAllocGphCtl();

    // The latest first year of history over the built-in classes; the
    // international class (-2) counts only with the flag set.
    static CSDate GetLatestClassDataDate(bool withInternational);
    // A registered or a dependant's portfolio is suggested mixes of limited
    // foreign content; the others follow the plan's foreign-content option.
    static bool TakesForeignContent(const CInvPort& portfolio);

    void SetAssetClass(AssetClassRef assetClass) { m_assetClass = assetClass; }
    AssetClassRef GetAssetClass() const { return m_assetClass; }
    void SetPortfolio(const CInvPort* portfolio) { m_portfolio = portfolio; }
    const CInvPort* GetPortfolio() const { return m_portfolio; }
    // The month whose planned entry the mix graphs describe.
    void SetDataDate(CSDate date) { m_dataDate = date; }
    CSDate GetDataDate() const { return m_dataDate; }
    void SetGrowthStartYear(int year) { m_growthStartYear = year; }
    // The first history switch: the range starts no earlier than the common
    // start, so that every class or mix covers the same years.
    void SetUseCommonStart(bool on) { m_useCommonStart = on; }
    void SetCommonStart(CSDate date) { m_commonStart = date; }
    // The second: the mix's return statistics are drawn on the scale of the
    // whole frontier, from the allocations of the lowest to the highest rate.
    void SetCommonScale(bool on) { m_commonScale = on; }
    void SetRateRange(CCell lowest, CCell highest, CCell step) {
        m_lowestRate = lowest;
        m_highestRate = highest;
        m_rateStep = step;
    }
    // Kept for the callers that fix the end of the range; the range here
    // always ends with the data.
    void SetFixedEnd(bool on, CSDate end) {
        m_fixedEnd = on;
        m_end = end;
    }
    // Marked by a page whose data date moved; cleared by the next build.
    void SetChanged(bool changed) { m_changed = changed; }
    bool IsChanged() const { return m_changed; }

    // The first and last months of the data the graph covers; today
    // without history.
    CSDate GetRangeStart() const;
    CSDate GetRangeEnd() const;
    // The portfolio's planned entry in force at the data date (entry 0 when
    // none is yet); null without a portfolio.
    const CPlannedAlloc* GetSelectedItem() const;
    // The frontier allocation the mix graphs describe; null when there is
    // none (no portfolio, no frontier set).
    const CAssetAlloc* GetMixAllocation() const;

    // Builds the data and makes the engine window over the control.
    void Create(BOOL hasItemButtons, WORD staticStyle) { CreateGraph(hasItemButtons, staticStyle); }

    void BuildData(BOOL hadData) override;
    void FillData(double* data) override;
    short GetRowCount() override;
    short GetColumnCount() override;
    void SetColumnLabels(int previousColumns) override;
    void SetRowLabels(int firstRow) override;
    void SetColors(int firstRow) override;
    // The panels around the graphs carry their titles.
    void SetTitles(BOOL hadData) override;

    // What FillData gives, row by row, for the tests.
    const std::vector<double>& GetValues() const { return m_values; }
    // The pie's slices: the classes' names and colours, row by row.
    const std::vector<std::string>& GetRowNames() const { return m_rowNames; }

private:
    bool IsMixGraph() const;
    const CAssetClass* Class() const;
    bool MixForeignContent() const;
    // The years of a class's or a mix's data (first > last for none).
    void YearRange(int& first, int& last) const;
    void BuildClassData(short id);
    void BuildMixData(short id);
    void BuildMixShares(const CAssetAlloc& alloc);
    // Yearly returns as positive and negative rows and the average's line.
    template <typename ReturnOf>
    void BuildYearlyReturns(int first, int last, ReturnOf returnOf);
    template <typename ReturnOf>
    void BuildGrowth(int first, int last, ReturnOf returnOf);
    template <typename Figures>
    void BuildStatistics(const Figures& figures);
    void ScaleToFrontier();
    void Reset();

    AssetClassRef m_assetClass;
    const CInvPort* m_portfolio = nullptr;
    CSDate m_dataDate;
    int m_growthStartYear;
    bool m_useCommonStart = false;
    CSDate m_commonStart;
    bool m_commonScale = false;
    CCell m_lowestRate;
    CCell m_highestRate;
    CCell m_rateStep;
    bool m_fixedEnd = false;
    CSDate m_end;
    bool m_changed = false;
    short m_rows = 1;
    short m_columns = 1;
    int m_firstYear = 0;
    std::vector<double> m_values;
    std::vector<std::string> m_rowNames;
    std::vector<COLORREF> m_rowColors;
};
