#pragma once
// CReportDefinitionCtl: the control of every text report. It owns a row
// store (core/report_def.h), has its plan compose the rows for the selected
// report id (results/model/report_dispatcher.h) and answers the report
// engine's questions from the store: how many rows and columns, what each
// row is, and each cell's text, font, colour, alignment and indent. Object
// rows embed a graph or report control, made by class name from the row's
// description the first time the rows are counted.
//
// The control works on the plan its host gives it: that plan is kept
// current while the control builds, paints and prints (ScopedPinnedPlan),
// so the dates and rates its rows name are the plan's own whichever plan
// window is active.
//
// CAuditReportCtl is the same control opened on the cash-flow analysis (81),
// as the report commands and the printed plan use it.

#include <memory>
#include <string>

#include "core/report_def.h"
#include "interview/plan_window.h"
#include "toolkit/engines/report_control.h"

class CMoxDoc;

// An embedded control's window: a disabled child with this id, in the frame
// style of a plain static.
constexpr UINT kEmbeddedControlId = 0xFFFF;
constexpr WORD kEmbeddedStaticStyle = 1;

// A result control that an object row makes by name is told its plan, id
// and options before its window is made.
class CEmbeddableResult {
public:
    virtual ~CEmbeddableResult() = default;
    virtual void PrepareEmbedded(CMoxDoc* plan, const CEmbeddedControlSpec& spec) = 0;
};

// An object row's hold on the control it embeds: the control (and its
// window) goes with the row.
class CEmbeddedPrintable : public CEmbeddedControl {
public:
    explicit CEmbeddedPrintable(std::unique_ptr<C3DPrintableObject> control) : m_control(std::move(control)) {}
    C3DPrintableObject* Get() const { return m_control.get(); }

private:
    std::unique_ptr<C3DPrintableObject> m_control;
};

class CReportDefinitionCtl : public C3DReport, public CPlanWindow, public CEmbeddableResult {
    DECLARE_DYNCREATE(CReportDefinitionCtl)
public:
    // The report engine's style word of text reports: labels wrap beside
    // their values.
    static constexpr UINT kDisplayFlags = 0xB7 | kReportWrapLabels;
    // The title's colour and its fonts (the compact one on the results page).
    static constexpr COLORREF kTitleColour = RGB(0, 0, 255);
    static constexpr int kTitleFont = 21;
    static constexpr int kCompactTitleFont = 4;
    // Every column is this many of the engine's width units wide.
    static constexpr int kColumnWidthUnits = 20;

    // Over its own options, on the plan summary (105) until another id is
    // selected. A control made by name gets its plan when it is embedded.
    CReportDefinitionCtl();
    explicit CReportDefinitionCtl(CMoxDoc* plan);
    // Over the caller's options, which outlive the control.
    CReportDefinitionCtl(CMoxDoc* plan, CDisplayOptions& options);
    // The same plan, id, style, title font and option values over options
    // of its own; the rows are composed again on its first build ("Full
    // Window").
    CReportDefinitionCtl(const CReportDefinitionCtl& other);
    CReportDefinitionCtl& operator=(const CReportDefinitionCtl&) = delete;
    ~CReportDefinitionCtl() override;

    CReportDef& GetReportDef() { return *m_report; }
    const CReportDef& GetReportDef() const { return *m_report; }
    bool HasCompactTitle() const { return m_compactTitle; }
    void SetCompactTitle(bool compact) { m_compactTitle = compact; }

    // The printable's questions.
    void GetTitle(std::string& title, int which) override;
    short GetItemCount() override { return 7; }
    short GetFirstItem() override { return 81; }
    void* GetDisplayOptions() override { return &m_report->GetOptions(); }

    // The engine's questions.
    int LayoutRows(ReportRow* rows, int capacity) override;
    void MeasureRows(HDC dc) override;
    int GetRowCount() override;
    int GetColumnCount() override;
    int GetHeaderLineCount() override { return 1; }
    void GetHeaderText(int kind, void* object, int column, int line, ReportCell& cell) override;
    void GetCellText(int kind, void* object, int column, int line, ReportCell& cell) override;
    void BuildReport(BOOL dataLoaded) override;
    // The headings, and the coloured text rows that lead an alert or a step.
    BOOL KeepsWithNext(int row) override;
    void Paint() override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    void PrepareEmbedded(CMoxDoc* plan, const CEmbeddedControlSpec& spec) override;

protected:
    // Fills the emptied store for its id: the plan's report.
    virtual void Compose(CReportDef& report);

private:
    // The control of an object row made, or rebuilt when it exists.
    void PrepareObjectRow(int row);
    void ApplyCell(const CReportCell& source, ReportCell& cell, bool detailHeading);
    HFONT DrawingFont(HFONT font) { return m_printing && font ? GetPrinterFont(font) : font; }

    std::unique_ptr<CReportDef> m_report;
    bool m_counting = false;
    bool m_compactTitle = false;
};

class CAuditReportCtl : public CReportDefinitionCtl {
    DECLARE_DYNCREATE(CAuditReportCtl)
public:
    CAuditReportCtl();
    explicit CAuditReportCtl(CMoxDoc* plan);
    CAuditReportCtl(CMoxDoc* plan, CDisplayOptions& options);
};
