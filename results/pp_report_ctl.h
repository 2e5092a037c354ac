#pragma once
// CPPReportCtl: the printed plan, one report whose rows are whole reports
// and graphs (its sections) embedded one after the other with blank rows
// between them, and a cover page in front. Which sections print and in
// which order, and the options they share, come from the plan's desk-top
// book on every build when the control is built with defaults; a control
// not built with defaults (the results page's print copy) keeps the
// sections and options its owner gave it and has no cover page.
//
// The section list, its flags (included, window made) and the rows are
// results/model/printed_plan.h; the control holds the section controls and
// makes their windows on the first counting pass after they are included,
// rebuilding and showing them on later ones, hiding left-out ones. A
// counting pass marked for a fresh build opens the progress panel, each
// section's step moving its gauge by one section's share.
//
// The control works on the plan it is given: that plan is kept current
// while it builds, paints and prints, whichever plan is active. Built with
// defaults it is the household's: its tables and graphs show both persons,
// whichever person a window of the plan shows.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/display_options.h"
#include "interview/plan_window.h"
#include "results/model/printed_plan.h"
#include "toolkit/engines/report_control.h"

class CMoxDoc;

class CPPReportCtl : public C3DReport, public CPlanWindow {
    DECLARE_DYNCREATE(CPPReportCtl)
public:
    // The report id of the printed plan (its title is the plan's).
    static constexpr short kPrintedPlanId = 1000;
    static constexpr COLORREF kTitleColour = RGB(0, 0, 255);
    static constexpr int kTitleFont = 22;
    static constexpr int kColumnWidthUnits = 12;
    // The engine's usual style but centring: the printed plan is a document
    // of sections whose title stands over the whole page, even when no
    // section is included.
    static constexpr UINT kDisplayFlags = 0x2F & ~kReportCentre;
    // The cover page's fonts: names and title, dates and file, product.
    static constexpr int kCoverNameFont = 33;
    static constexpr int kCoverTextFont = 18;
    static constexpr int kCoverProductFont = 27;

    // Made by name: built with defaults, its plan the one named for the
    // making (none outside one).
    CPPReportCtl();
    // Over options of its own.
    CPPReportCtl(CMoxDoc* plan, bool withDefaults);
    // Over the caller's options, which outlive the control.
    CPPReportCtl(CMoxDoc* plan, CDisplayOptions& options, bool withDefaults);
    CPPReportCtl(const CPPReportCtl&) = delete;
    CPPReportCtl& operator=(const CPPReportCtl&) = delete;
    ~CPPReportCtl() override;

    bool IsBuiltWithDefaults() const { return m_withDefaults; }
    // The progress panel is offered while set (1 at construction).
    void SetProgressAllowed(bool on) { m_progress = on; }
    bool IsProgressAllowed() const { return m_progress; }

    // A section: the control takes it, marks it embedded, selects the id on
    // it, hands it its print value and appends it, included.
    void AddSection(std::unique_ptr<C3DPrintableObject> control, short id);
    // Frees the layout, then every section with its window.
    void DeleteSections();
    // The 25 sections of a printed plan built with defaults.
    void BuildDefaultSections();
    // Order and included flags from the plan's codes.
    void ArrangeSections();
    int CountIncludedSections() const;

    int GetSectionCount() const { return m_sections.GetCount(); }
    short GetSectionId(int index) const { return m_sections.GetSection(index).id; }
    C3DPrintableObject* GetSectionControl(int index) const;
    bool IsSectionIncluded(int index) const { return m_sections.IsSectionIncluded(index); }
    bool IsSectionCreated(int index) const { return m_sections.IsSectionCreated(index); }
    void SetSectionIncluded(int index, bool on) { m_sections.SetSectionIncluded(index, on); }
    void SetSectionFlag(int index, uint32_t bits, bool on) { m_sections.SetSectionFlag(index, bits, on); }
    // The action steps' section (its own options); null without it.
    C3DPrintableObject* GetActionStepsSection() const { return m_actionSteps; }

    // The shared options, field by field.
    CDisplayOptions* GetOptions() const { return m_options; }
    void SetStartDate(CSDate date) { m_options->start = date; }
    void SetEndDate(CSDate date) { m_options->end = date; }
    void SetTodaysDollars(bool on) { m_options->todaysDollars = on; }
    void SetMonthly(bool on) { m_options->monthly = on; }
    void SetInvestmentGains(bool on) { m_options->investmentGains = on; }
    void SetStep(int16_t step) { m_options->step = step; }
    void SetTotalsOnly(bool on) { m_options->totalsOnly = on; }
    void SetHideDetails(bool on) { m_options->hideDetails = on; }
    bool GetTotalsOnly() const { return m_options->totalsOnly; }
    bool GetTodaysDollars() const { return m_options->todaysDollars; }
    CSDate GetStartDate() const { return m_options->start; }
    CSDate GetEndDate() const { return m_options->end; }

    // The title of a control not built with defaults (one built with them
    // takes the plan's on every build).
    void SetPrintedTitle(const std::string& title) { m_title = m_printTitle = title; }
    // Runs as a print job begins, before the layout: an owner brings the
    // sections up to what its window shows.
    void SetBeforePrinting(std::function<void()> prepare) { m_beforePrinting = std::move(prepare); }

    // The printable's questions.
    void GetTitle(std::string& title, int which) override;
    void* GetDisplayOptions() override { return m_options; }

    // The engine's questions.
    int LayoutRows(ReportRow* rows, int capacity) override;
    void MeasureRows(HDC dc) override;
    int GetRowCount() override;
    int GetColumnCount() override;
    void GetHeaderText(int, void*, int, int, ReportCell&) override {}
    void GetCellText(int kind, void* object, int column, int line, ReportCell& cell) override;
    void BuildReport(BOOL dataLoaded) override;
    int GetCoverPageCount() override { return m_withDefaults ? 1 : 0; }
    BOOL DrawCoverPage(CDC* dc, CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void Paint() override;

private:
    // A section's window made (hidden) in this pass, or rebuilt and shown.
    void PrepareSection(int index);
    // Opens the progress panel for a fresh build; true when it opened.
    bool OpenProgress() const;

    bool m_withDefaults;
    std::unique_ptr<CDisplayOptions> m_ownOptions;
    CDisplayOptions* m_options;
    CPPReportModel m_sections;
    // The section controls by the slot they were added in.
    std::vector<std::unique_ptr<C3DPrintableObject>> m_controls;
    C3DPrintableObject* m_actionSteps = nullptr;
    CDisplayOptions* m_actionStepsOptions = nullptr;
    std::vector<PrintedPlanRow> m_layout;
    std::string m_title;
    std::string m_printTitle;
    std::function<void()> m_beforePrinting;
    bool m_counting = false;
    bool m_progress = true;
};
