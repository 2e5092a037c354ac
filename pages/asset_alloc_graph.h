#pragma once
// CAssetAllocGphCtl: the graph of one asset class's history for the return
// pages and the asset-class information. Graph ids: 110 the yearly returns
// (positive years, negative years, the average), 111 the growth of $1,000
// from the growth start year, 112 the class's return statistics. The mix
// graphs (60-65) are not drawn here yet: every other id draws one empty cell.

#include <vector>

#include "core/asset_class_ref.h"
#include "core/month_date.h"
#include "toolkit/engines/graph_control.h"

class CAssetClass;

class CAssetAllocGphCtl : public C3DGraph {
public:
    static constexpr short kHistoricalGraph = 110;
    static constexpr short kGrowthGraph = 111;
    static constexpr short kReturnGraph = 112;

    CAssetAllocGphCtl();

    // The latest first year of history over the built-in classes; the
    // international class (-2) counts only with the flag set.
    static CSDate GetLatestClassDataDate(bool withInternational);

    void SetAssetClass(AssetClassRef assetClass) { m_assetClass = assetClass; }
    AssetClassRef GetAssetClass() const { return m_assetClass; }
    void SetGrowthStartYear(int year) { m_growthStartYear = year; }
    void SetUseCommonStart(bool on) { m_useCommonStart = on; }
    void SetCommonStart(CSDate date) { m_commonStart = date; }
    void SetCommonScale(bool on) { m_commonScale = on; }
    // Kept for the callers that fix the end of the range; the range here
    // always ends with the class's data.
    void SetFixedEnd(bool on, CSDate end) {
        m_fixedEnd = on;
        m_end = end;
    }

    // The first and last years of the class's data the graph covers; today
    // for a class without history.
    CSDate GetRangeStart() const;
    CSDate GetRangeEnd() const;

    // Builds the data and makes the engine window over the control.
    void Create(BOOL hasItemButtons, WORD staticStyle) { CreateGraph(hasItemButtons, staticStyle); }

    void BuildData(BOOL hadData) override;
    void FillData(double* data) override;
    short GetRowCount() override;
    short GetColumnCount() override;
    void SetColumnLabels(int previousColumns) override;
    // The panels around the graphs carry their titles.
    void SetTitles(BOOL hadData) override;

    // What FillData gives, row by row, for the tests.
    const std::vector<double>& GetValues() const { return m_values; }

private:
    const CAssetClass* Class() const;

    AssetClassRef m_assetClass;
    int m_growthStartYear;
    bool m_useCommonStart = false;
    CSDate m_commonStart;
    bool m_commonScale = false;
    bool m_fixedEnd = false;
    CSDate m_end;
    short m_rows = 1;
    short m_columns = 1;
    int m_firstYear = 0;
    std::vector<double> m_values;
};
