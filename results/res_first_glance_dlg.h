#pragma once
// CRes1stGlanceDlg: the Results' First Glance page (template 3132): "Will
// you have the money you need to retire?" answered by the portfolio-value
// graph (35, on options of its own; a click opens nothing), the plan's
// status light and an encouragement chosen by the plan's status. "Today's
// dollars" is the results' screen choice (desk-top option 8).

#include "interview/book_dlg.h"
#include "pages/ef_graph_ctl.h"

class CRes1stGlanceDlg : public CBookDlg {
    DECLARE_DYNCREATE(CRes1stGlanceDlg)
public:
    static constexpr UINT kTemplate = 3132;
    static constexpr int kHeading = 11049;
    static constexpr int kStatusLight = 1415;
    static constexpr int kEncouragement = 11040;
    static constexpr int kGraphStatic = 1536;
    static constexpr int kTodaysDollarsCheck = 2008;
    static constexpr short kGraphId = 35;

    // On the plan of its making (the notebook's).
    CRes1stGlanceDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // After a recalculation: the graph and the status again.
    void RefreshPage(int, int, LPARAM) override;

    CEFGraphCtl& GetGraph() { return m_graph; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowStatus();

    CEFGraphCtl m_graph;
};
