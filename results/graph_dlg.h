#pragma once
// CGraphDlg: the page that shows one graph control (a cash-flow graph, an
// allocation graph) on templates 3058, 3055 and 8166: today's dollars, the
// earlier, zoom and later buttons where the graph offers them, and on the
// savings graph "RRSP only", which offers the person choice and turns the
// graph's drill-down off.
//
// A cash-flow graph prints through a copy of the printed plan holding that
// graph alone, so that its page has the plan's title, the today's-dollars
// note, the date and the page number, as every other printed page.

#include <memory>

#include "results/result_page_dlg.h"

class C3DGraph;
class CPPReportCtl;

class CGraphDlg : public CResultPageDlg {
    DECLARE_DYNAMIC(CGraphDlg)
public:
    CGraphDlg(UINT templateId, std::unique_ptr<C3DGraph> control, CWnd* parent);
    ~CGraphDlg() override;

    C3DGraph* GetGraph() const;

protected:
    void CreateControl() override;
    void RebuildControl() override;
    void ShowOptionControls() override;
    int ControlId() const override { return result_page::kGraphControl; }
    BOOL OnPageCommand(int id, int code) override;
    void Customize() override;

private:
    // The years moved by a navigation button, then the graph again.
    void Navigate(int button);
    void EnableNavigation();
    // The print copy's one section: the graph shown now.
    void RebuildPrintCopy();

    std::unique_ptr<CPPReportCtl> m_printCopy;
};
