#pragma once
// CAssetAllocRepCtl: the rebalancing report (52, "How to Rebalance Your
// Portfolios") on the report engine, over its model
// (results/model/asset_alloc_report_model.h): each section's graph of both
// mixes (62) embedded above its rows, the class rows with their colour
// marks, each share with its amount beside it, and the holding rows, whose
// double-click opens the investment summary page on the holding.
//
// The control works on the plan its host gives it (the report that embeds
// it, or the window that shows it) and hands that plan to its graphs; the
// plan is kept current while the control builds, paints and prints.

#include <memory>
#include <string>
#include <vector>

#include "core/month_date.h"
#include "interview/plan_window.h"
#include "results/report_definition_ctl.h"
#include "toolkit/engines/report_control.h"

class CAssetAllocGphCtl;
class CAssetAllocRepModel;
struct CAARow;

class CAssetAllocRepCtl : public C3DReport, public CPlanWindow, public CEmbeddableResult {
    DECLARE_DYNCREATE(CAssetAllocRepCtl)
public:
    static constexpr short kReportId = 52;

    // A control made by name gets its plan when it is embedded.
    CAssetAllocRepCtl();
    explicit CAssetAllocRepCtl(CMoxDoc* plan);
    CAssetAllocRepCtl(const CAssetAllocRepCtl&) = delete;
    CAssetAllocRepCtl& operator=(const CAssetAllocRepCtl&) = delete;
    ~CAssetAllocRepCtl() override;

    // Only totals: the class rows without their holdings.
    void SetTotalsOnly(bool on) { m_totalsOnly = on; }
    bool GetTotalsOnly() const { return m_totalsOnly; }
    void SetReportDate(CSDate date);
    // Null before the first build.
    const CAssetAllocRepModel* GetModel() const { return m_model.get(); }
    const std::vector<std::unique_ptr<CAssetAllocGphCtl>>& GetGraphs() const { return m_graphs; }

    void GetTitle(std::string& title, int which) override;
    void PrepareEmbedded(CMoxDoc* plan, const CEmbeddedControlSpec& spec) override;

    // The engine's questions.
    void BuildReport(BOOL dataLoaded) override;
    int LayoutRows(ReportRow* rows, int capacity) override;
    void MeasureRows(HDC dc) override;
    int GetRowCount() override;
    int GetColumnCount() override { return 3; }
    // Two label columns: the colour mark, then the row's name.
    int GetHeaderLineCount() override { return 2; }
    void GetHeaderText(int kind, void* object, int column, int line, ReportCell& cell) override;
    void GetCellText(int kind, void* object, int column, int line, ReportCell& cell) override;
    BOOL BeforeDrawHeaderCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell) override;
    void AfterDrawCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell) override;
    LRESULT OnRowClick(HWND window, int event, UINT keys, LPARAM point, int kind, void* object) override;
    void Paint() override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

private:
    // The model's row behind an engine row; null for graphs and the heading.
    const CAARow* RowOf(int kind, void* object) const;
    void MakeGraphs();

    std::unique_ptr<CAssetAllocRepModel> m_model;
    std::vector<std::unique_ptr<CAssetAllocGphCtl>> m_graphs;
    bool m_totalsOnly = false;
    CSDate m_reportDate;
    bool m_dateSet = false;
};
