#pragma once
// CAssetAllocRepModel: the rebalancing report ("How to Rebalance Your
// Portfolios"), computed without windows: for each portfolio (or, with one
// overall investment mix, for all of them at once) what it holds today by
// asset class beside the suggested mix its planned return calls for, and how
// much must move. Each section starts with a graph of both mixes, then the
// column headings, the class rows (with their holdings above them unless
// only totals are shown), the section's total and, when the planned return
// lies outside the suggested mixes, a message.
//
// The model is given its plan and computes with that plan current.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/asset_class_ref.h"
#include "core/cell.h"
#include "core/month_date.h"

class CAssetClass;
class CClassValueA;
class CInvPort;
class CInvestment;
class CMoxDoc;

namespace aa_report {
// Row item types.
constexpr uint16_t kHeadings = 1;
constexpr uint16_t kGrandTotal = 2;
constexpr uint16_t kClass = 3;
constexpr uint16_t kHolding = 4;
constexpr uint16_t kMessage = 5;
// Row kinds of the report engine.
constexpr uint16_t kBlankRow = 0;
constexpr uint16_t kHeadingRow = 2;
constexpr uint16_t kMessageRow = 4;
constexpr uint16_t kGraphRow = 5;
constexpr uint16_t kDetailRow = 6;
constexpr uint16_t kTotalRow = 7;
// Row flags: a holding's row; a row that ends a run of detail rows.
constexpr uint32_t kHoldingFlag = 0x200;
constexpr uint32_t kRunEndFlag = 0x400;
// The planned share of a class when no suggested mix exists.
constexpr double kNoPlannedShare = -1.0;
}  // namespace aa_report

// One row's content. Shares are fractions (1.0 = 100 %).
struct CAARowItem {
    uint16_t type = 0;
    AssetClassRef assetClass;              // class rows
    const CInvestment* holding = nullptr;  // holding rows
    std::string text;
    uint32_t colour = 0;  // the colour mark's, 0 for none
    CCell currentShare;
    CCell currentValue;
    CCell plannedShare;
    CCell plannedValue;
    CCell shareChange;
    CCell valueChange;
};

struct CAARow {
    uint16_t kind = aa_report::kBlankRow;
    uint32_t flags = 0;
    const CAARowItem* item = nullptr;  // none for blank and graph rows
    // Graph rows: the section's portfolio, null for the overall section.
    const CInvPort* portfolio = nullptr;
};

class CAssetAllocRepModel {
public:
    // Report date: the start of the plan.
    explicit CAssetAllocRepModel(CMoxDoc& plan);

    CMoxDoc& GetPlan() const { return m_plan; }
    void SetReportDate(CSDate date) { m_reportDate = date; }
    CSDate GetReportDate() const { return m_reportDate; }
    void SetTotalsOnly(bool on) { m_totalsOnly = on; }
    bool GetTotalsOnly() const { return m_totalsOnly; }

    // Lays the rows out anew; returns their number.
    int Build();
    const std::vector<CAARow>& GetRows() const { return m_rows; }

    // Column 0 current, 1 planned, 2 change: the share ("(12%)", a change
    // signed), or the amount while the report is copied.
    std::string GetCellText(const CAARow& row, int column, bool copying) const;
    // The amount drawn right of the share; empty where none is.
    std::string GetAmountText(const CAARow& row, int column) const;
    // Label column 0 leaves room for the colour mark, column 1 names the row.
    std::string GetLabelText(const CAARow& row, int labelColumn, bool printing) const;
    // The colour of the row's mark in label column 0; 0 for none.
    uint32_t GetMarkColour(const CAARow& row, int labelColumn) const;
    // The holding a double-click opens on the investment summary page; none
    // for other rows and in a RapidoPlan.
    const CInvestment* GetDoubleClickHolding(const CAARow& row) const;

    // A share as the report shows it: "(12%)", "(+5%)" with the sign.
    static std::string FormatShare(double share, bool signed_);

private:
    // One section: its graph's portfolio (none for the overall one), the
    // portfolio whose planned return it compares, what it holds by class and
    // the suggested shares.
    void BuildSection(const CInvPort* portfolio, const CInvPort& ratePortfolio, const CClassValueA& current,
                      const CClassValueA& plannedShares);
    // Whether the holding belongs to a portfolio of the section being built.
    bool InSection(const CInvestment& holding) const;
    void AddRow(uint16_t kind, const CAARowItem* item, uint32_t flags = 0, const CInvPort* portfolio = nullptr);
    CAARowItem& NewItem(uint16_t type);
    // The suggested shares for the portfolio's planned entry at the report
    // date (none outside the suggested mixes).
    void SuggestedShares(const CInvPort& portfolio, CClassValueA& shares) const;
    void SortDetailRuns();

    CMoxDoc& m_plan;
    CSDate m_reportDate;
    bool m_totalsOnly = false;
    std::vector<std::unique_ptr<CAARowItem>> m_items;
    std::vector<CAARow> m_rows;
    std::vector<const CInvPort*> m_sectionMembers;
};
