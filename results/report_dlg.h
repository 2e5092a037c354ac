#pragma once
// CReportDlg: the page that shows one report control (a cash-flow table, a
// text report, the rebalancing report, the printed plan) on templates 3044,
// 8164 and 3059: totals only and today's dollars where the report offers
// them, the person choice on the tables that split by person, and the
// navigation keys handed to the report first.

#include <memory>

#include "results/result_page_dlg.h"

class C3DReport;

class CReportDlg : public CResultPageDlg {
    DECLARE_DYNAMIC(CReportDlg)
public:
    CReportDlg(UINT templateId, std::unique_ptr<C3DReport> control, CWnd* parent);
    ~CReportDlg() override;

    C3DReport* GetReport() const;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void CreateControl() override;
    void RebuildControl() override;
    void ShowOptionControls() override;
    int ControlId() const override { return result_page::kReportControl; }
    BOOL OnPageCommand(int id, int code) override;
    // A printed plan keeps its options in its own desk-top block, shown from
    // the start, and is customised by its own dialog.
    bool IsPrintedPlan() const override;
    void PrepareControl() override;
    void Customize() override;
};
