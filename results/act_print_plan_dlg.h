#pragma once
// CActPrintPlanDlg (template 3093): the Action Plan's Print Plan page. It
// keeps a printed plan of its notebook's plan, built with defaults, in its
// hidden control 1766; the view that holds the page prints or previews it
// on "&Print..." and "Print Pre&view...". "C&ustomize..." opens the
// customisation on the plan and, on OK, has the printed plan read its
// order and options again. A change of the plan marks the printed plan for
// a fresh build. Command 1534 opens a new printed plan in a report window
// through the results' window opener.
//
// The notebook makes the page by its class name, on the plan of the
// notebook window that holds it.

#include <memory>

#include "interview/book_dlg.h"
#include "results/results_ids.h"

class CMoxDoc;
class CPPReportCtl;

class CActPrintPlanDlg : public CBookDlg, public CActPrintPlanDlgIds {
    DECLARE_DYNCREATE(CActPrintPlanDlg)
public:
    static constexpr int kFullWindowCommand = 1534;

    // On the plan named for the making.
    CActPrintPlanDlg();
    explicit CActPrintPlanDlg(CMoxDoc* plan);
    ~CActPrintPlanDlg() override;

    CPPReportCtl& GetPrintedPlan() const { return *m_printedPlan; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void RefreshPage(int, int, LPARAM) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::unique_ptr<CPPReportCtl> m_printedPlan;
};
