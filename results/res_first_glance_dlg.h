#pragma once
// CRes1stGlanceDlg: the Results' First Glance page (template 3132): "Will
// you have the money you need to retire?" answered by the portfolio-value
// graph (35, on options of its own; a click opens nothing), the plan's
// status light and an encouragement chosen by the plan's status. A graph
// page placed and painted as a notebook page; "Today's dollars" is the
// results' screen choice (desk-top option 8), the only option it keeps.

#include "results/graph_dlg.h"
#include "results/results_ids.h"

class CEFGraphCtl;

class CRes1stGlanceDlg : public CGraphDlg, public CRes1stGlanceDlgIds {
    DECLARE_DYNCREATE(CRes1stGlanceDlg)
public:
    static constexpr short kGraphId = 35;

    // On the plan of its making (the notebook's).
    CRes1stGlanceDlg();

    BOOL OnInitDialog() override;
    // After a recalculation: the graph and the status again.
    void RefreshPage(int, int, LPARAM) override;

    CEFGraphCtl& GetPortfolioGraph() const;

protected:
    // The graph on the page's plan in the screen's today's dollars.
    void PrepareControl() override;
    // As a graph page shows them, with the graph's drill-down off.
    void ShowOptionControls() override;
    BOOL OnPageCommand(int id, int code) override;

private:
    void ShowStatus();
};
