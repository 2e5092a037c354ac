#pragma once
// CInsPlanDlg: the modal, tabbed life-insurance planner of one person
// (template 8084, "Insurance Plan For You" or "... Your Spouse"). About
// explains; Final Expenses edits what a death today would cost and what the
// survivors need; Events chooses which future events of the plan the
// insurance should still pay for; Needs Analysis runs the person's needs
// analysis and compares the need with the coverage of the person's policies,
// beside a graph of the plan after the death.
//
// The dialog edits the live needs record and the events' kinds. OK keeps
// what was entered; Cancel, Esc and the close box put the record's inputs,
// its need and the events' choices back as they were when the dialog
// opened. The analysis ends on every way out, and the plan's automatic
// recalculation, off while the dialog is open, is given back as it was.
// The graph choice, today's dollars, automatic recalculation and the tab to
// open on are kept per person among the plan's desk-top options (OK only).

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/cell.h"
#include "core/flag_set.h"
#include "interview/model/saved_doc_state.h"
#include "interview/plan_window.h"
#include "pages/ef_graph_ctl.h"
#include "pages/model/insurance_plan_rules.h"
#include "pages/pages_ids.h"
#include "toolkit/controls/multi_col_list_box.h"
#include "toolkit/panels/tab_dialog.h"

class CEffGen;
class CInsInfo;
class CMoxDoc;

// The tabs.
constexpr int kInsPlanAboutTab = 0;
constexpr int kInsPlanExpensesTab = 1;
constexpr int kInsPlanEventsTab = 2;
constexpr int kInsPlanNeedsTab = 3;

// Needs Analysis.
constexpr int kInsGraphTextIds[2] = {8383, 8384};

// The desk-top options of the first person; the spouse's follow 4 later.
constexpr int kInsGraphOption = 40;
constexpr int kInsTodaysDollarsOption = 41;
constexpr int kInsAutoRecalcOption = 42;
constexpr int kInsTabOption = 43;
constexpr int kInsSpouseOptionOffset = 4;

// The events list: a tick in the Include column says the event counts in
// the person's needs; a click on the column or Space turns it over.
class CInsEventsList : public C3DMultiColListBox {
public:
    bool IsIncluded(int row);
    void SetIncluded(int row, bool included);
    void SetAllIncluded(bool included);

    void DrawCellText(HDC hdc, const char* text, int column, RECT rect, LONG value) override;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void Toggle(int row);
};

class CInsPlanDlg : public CTabDlg, public CPlanWindow {
    DECLARE_DYNAMIC(CInsPlanDlg)
public:
    // person: 0 the first person, 1 the spouse.
    CInsPlanDlg(CMoxDoc& doc, int person, CWnd* parent = nullptr);
    ~CInsPlanDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnPanelChanged(int panel) override;
    BOOL CanLeavePanel(int panel) override;

    // The needs and their difference as last shown; the analysis' state.
    CCell GetTotalNeeds() const { return m_totalNeeds; }
    CCell GetCurrentCoverage() const { return m_coverage; }
    CCell GetDifference() const { return m_difference; }
    bool IsAnalysisActive() const { return m_analysisActive; }
    CEFGraphCtl& GetGraph() { return m_graph; }
    CInsEventsList& GetEventsList() { return m_events; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool IsFirstPerson() const { return m_person == 0; }
    CInsInfo* Record() const;
    int Option(int first) const { return first + (IsFirstPerson() ? 0 : kInsSpouseOptionOffset); }
    void ReadViewOptions();
    void WriteViewOptions();
    // Nothing commits and the inputs come back as they were at opening.
    void CancelPlanner();
    // The window's text, and the template's hidden spouse texts copied in.
    void SetItemText(int id, const std::string& text);
    // The person the caption names: the name, or "You" / "Your Spouse"
    // while the plan has none.
    std::string PersonShown() const;
    void CopyText(int from, int to);

    // About and Final Expenses.
    void PrepareAbout();
    void PrepareExpenses();
    void EnableExpenses();
    void LoadInputs();
    void StoreInputs();
    // Fails the exchange with its message on the date.
    void ValidateSurvivorDate(CDataExchange* dx);

    // Events.
    void PrepareEvents();
    void FillEventsList();
    void StoreEventChoices();

    // Needs Analysis.
    void PrepareNeeds();
    void StartAnalysis();
    void EndAnalysis();
    void RecalcNeedsIfStale();
    void OnRecalc();
    void OnAutoRecalc();
    void OnTodaysDollars();
    void OnGraphChoice();
    void ShowGraphTexts();
    void ShowTotalNeeds();
    void ShowCurrentCoverage();
    void ShowNeedsResult();
    void ShowNeedsStatus();
    void ShowAll();
    bool NeedsStale() const;

    CMoxDoc& m_doc;
    int m_person;
    // "%1" of the total, the coverage and the result as the template gives them.
    std::string m_totalTemplate;
    std::string m_coverageTemplate;
    std::string m_resultTemplate;
    CCell m_totalNeeds = 0.0;
    CCell m_coverage = 0.0;
    CCell m_difference = 0.0;
    bool m_analysisActive = false;
    CEFGraphCtl m_graph;
    CInsEventsList m_events;
    int m_todaysDollars = 0;
    int m_autoRecalc = 1;
    int m_graphIndex = 0;
    // The record's inputs as the fields show them.
    NeedsInputs m_inputs;
    int m_payOff = 0;
    bool m_hasBornDependants = false;
    bool m_spouseAlive = false;
    std::array<bool, 4> m_prepared{};
    // What Cancel gives back: the plan's automatic recalculation, the
    // record's inputs and need, the events' kinds and the plan's flags.
    bool m_docAutoRecalc;
    NeedsInputs m_openingInputs;
    std::vector<std::pair<CEffGen*, CFlagSet>> m_openingKinds;
    CSavedDocState m_openingState;
    bool m_closing = false;
};

// The planner of the person over the parent, modally; the needs page's
// buttons open it.
void RunInsurancePlanner(CMoxDoc& doc, int person, CWnd* parent);
