#pragma once
// CLivingExpGphDlg: the Expenses tab's second page (template 3061): the
// plan's living expenses before and after retirement (graph 37) with a
// "Today's dollars" choice of its own, kept in desk-top option 50 apart
// from the results' screen options, and "Adjustments..." to the
// living-expense adjustments dialog. The graph opens nothing on a click but
// what graph 37 opens.

#include "interview/book_dlg.h"
#include "pages/ef_graph_ctl.h"
#include "results/results_ids.h"

class CLivingExpGphDlg : public CBookDlg, public CLivingExpGphDlgIds {
    DECLARE_DYNCREATE(CLivingExpGphDlg)
public:
    static constexpr short kGraphId = 37;

    // On the plan of its making (the notebook's).
    CLivingExpGphDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void RefreshPage(int, int, LPARAM) override;

    CEFGraphCtl& GetGraph() { return m_graph; }
    int GetTodaysDollars() const { return m_todaysDollars; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CEFGraphCtl m_graph;
    int m_todaysDollars = 0;
};
