#pragma once
// CEFReportCtl: the control of the cash-flow tables (tables 1-7, the two
// schedules 10 and 11, and a single cash-flow line opened in a window of its
// own). Everything it shows is its model's (results/model/ef_report_model.h):
// the control hands the report engine the model's rows, columns, heading
// lines and cell texts, turns the model's emphasis into the engine's fonts,
// stores the first visible column's month when the user scrolls sideways and
// hands a double-click to the model, which opens the line's window or drills
// down through the results' hooks.
//
// The control works on the plan its host gives it (the page's or the
// opener's), never on whichever plan is current; that plan is kept current
// while the control builds, paints and prints (ScopedPinnedPlan).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/display_options.h"
#include "core/month_date.h"
#include "interview/plan_window.h"
#include "results/model/ef_report_model.h"
#include "results/model/report_ids.h"
#include "results/report_definition_ctl.h"
#include "toolkit/engines/report_control.h"

class CEffGen;
class CMoxDoc;

class CEFReportCtl : public C3DReport, public CPlanWindow, public CEmbeddableResult {
    DECLARE_DYNCREATE(CEFReportCtl)
public:
    // The title's font (12-point bold) and colour.
    static constexpr int kTitleFont = 15;
    static constexpr COLORREF kTitleColour = RGB(0, 0, 255);
    // Every amount column is this many of the engine's width units wide.
    static constexpr int kColumnWidthUnits = 12;
    // The seven topic buttons of the report page select tables 1 to 7.
    static constexpr short kTopicCount = 7;

    // Made by name: the plan and the options come when it is embedded.
    CEFReportCtl();
    // Over default options of its own.
    explicit CEFReportCtl(CMoxDoc* plan);
    // Over the caller's options, which outlive the control.
    CEFReportCtl(CMoxDoc* plan, CDisplayOptions& options);
    CEFReportCtl(const CEFReportCtl&) = delete;
    CEFReportCtl& operator=(const CEFReportCtl&) = delete;
    ~CEFReportCtl() override;

    // A new plan gets a new model, recalculated first when the plan is
    // marked for it; the single line stays, the portfolio filter (an object
    // of the old plan) does not.
    void SetPlan(CMoxDoc* plan) override;
    // Null until the control has a plan.
    CEFReportModel* GetModel() const { return m_model.get(); }
    CDisplayOptions& GetOptions() const { return *m_options; }

    // Each rebuilds a made window when the value changed.
    void SetSingleLine(uint16_t line);
    void SetPortfolioFilter(CEffGen* portfolio);

    // The month the first visible column stands for, and the scrolling that
    // brings a month's column to the left edge.
    CSDate FirstVisibleDate() const;
    void ScrollToDate(CSDate date);

    // The printable's questions.
    void GetTitle(std::string& title, int which) override;
    short GetItemCount() override { return kTopicCount; }
    short GetFirstItem() override { return report_id::kCashFlow; }
    void* GetDisplayOptions() override { return m_options; }

    // The engine's questions.
    int LayoutRows(ReportRow* rows, int capacity) override;
    void MeasureRows(HDC dc) override;
    int GetRowCount() override;
    int GetColumnCount() override;
    int GetHeaderLineCount() override;
    void GetHeaderText(int kind, void* object, int column, int line, ReportCell& cell) override;
    void GetCellText(int kind, void* object, int column, int line, ReportCell& cell) override;
    void BuildReport(BOOL dataLoaded) override;
    void OnReportBuilt() override;
    BOOL BeforeDrawHeaderCell(HDC dc, int kind, void* object, int column, int line, ReportCell& cell) override;
    LRESULT OnRowClick(HWND window, int event, UINT keys, LPARAM point, int kind, void* object) override;
    void Paint() override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    void PrepareEmbedded(CMoxDoc* plan, const CEmbeddedControlSpec& spec) override;

protected:
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;

private:
    // A model over the plan and the options, with the single line (and the
    // filter when the plan stays); a made window is rebuilt on it.
    void MakeModel();
    // A made window built and drawn afresh.
    void RebuildWindow();
    // The model with the engine's report id, null without a plan.
    CEFReportModel* Model();
    // The engine's font for the model's emphasis of a cell drawn in `font`.
    HFONT EmphasisFont(CellFont emphasis, HFONT font) const;

    std::unique_ptr<CDisplayOptions> m_ownOptions;
    CDisplayOptions* m_options;
    std::unique_ptr<CEFReportModel> m_model;
    uint16_t m_singleLine = 0;
    // The rows of the last layout; the engine's row records point at them.
    std::vector<CEFRow> m_shownRows;
};
