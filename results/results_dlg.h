#pragma once
// CResultsDlg: the Results' Forecasts page (template 8082): a topic
// (portfolio value, net worth, cash flow, income, expenses, savings,
// withdrawals) shown as its graph or its year table above a splitter and as
// its analysis below, with a person selector where the topic splits by
// person, "Today's dollars", "Customize..." and the plan's status line. The
// three presentations share one set of display options, loaded from and
// saved to the plan's screen options; the page's choices live in desk-top
// options 21 (topic), 22 (view), 23 (the splitter's share) and 70 (person).
// A change rebuilds only what it touches: switching the view leaves the
// analysis as it is.

#include <memory>

#include "core/display_options.h"
#include "interview/book_dlg.h"
#include "results/person_choice.h"
#include "results/results_ids.h"
#include "results/results_splitter.h"

class C3DReport;
class CEFGraphCtl;
class CEFReportCtl;
class CPPReportCtl;
class CReportDefinitionCtl;

class CResultsDlg : public CBookDlg, public CResultsDlgIds, public CPersonChoiceFollower {
    DECLARE_DYNCREATE(CResultsDlg)
public:
    static constexpr UINT kSplitterId = 0xE900;

    // On the plan of its making (the notebook's).
    CResultsDlg();
    ~CResultsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Leaving the page: the splitter's share is kept, then the base commits.
    BOOL CommitAndDestroy() override;
    // After a recalculation: everything shown is built again, and the
    // people's names in the person box.
    void RefreshPage(int, int, LPARAM) override;
    // The plan's person choice in the box, and the graph and table built
    // again when their figures are another person's.
    void FollowPersonChoice() override;

    CEFGraphCtl& GetGraph() { return *m_graph; }
    CEFReportCtl& GetTable() { return *m_table; }
    CReportDefinitionCtl& GetReport() { return *m_report; }
    // The hidden copy that printing the page prints.
    CPPReportCtl& GetPrintCopy() { return *m_printCopy; }
    CDisplayOptions& GetOptions() { return *m_options; }
    CResultsSplitter& GetSplitter() { return m_splitter; }
    bool IsGraphView() const { return m_graphView; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillCombos();
    void CreateSplitter();
    // The person selector for the presentation the plan's topic and view
    // designate; hidden, it resets the person choice.
    void DecidePersonSelector();
    void ShowViews();
    void ShowUpperPane();
    // The upper pane's graph, or a report pane, for the id: selected, made
    // the first time, rebuilt when pending.
    void PrepareGraph(short id);
    void PrepareReportPane(C3DReport& pane, bool& made, bool& pending, short id);
    void ShowStatusLine();
    // The hidden printed copy takes new sections for what the page shows:
    // the upper pane's graph or table, then the analysis.
    void RebuildPrintCopy();
    // The panes' inner windows after the splitter placed them.
    void FitPanes();

    void OnTopic();
    void OnView();
    void OnPerson();
    void OnTodaysDollars();
    void OnCustomize();

    std::unique_ptr<CDisplayOptions> m_options;
    std::unique_ptr<CEFGraphCtl> m_graph;
    std::unique_ptr<CEFReportCtl> m_table;
    std::unique_ptr<CReportDefinitionCtl> m_report;
    std::unique_ptr<CPPReportCtl> m_printCopy;
    bool m_graphPending = false;
    bool m_tablePending = false;
    bool m_reportPending = false;
    bool m_graphMade = false;
    bool m_tableMade = false;
    bool m_reportMade = false;
    bool m_graphView = true;
    CResultsSplitter m_splitter;
    int m_person = 0;
    bool m_personChanged = false;
};
