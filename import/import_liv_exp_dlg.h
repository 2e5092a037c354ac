#pragma once
// CImportLivExpDlg (template 3165): the plan's itemised living expenses
// filled from what the user spent in the finance program's top-level
// categories over a range of months. Panel 1 holds the path; panel 2 the
// range, the minimum, Get Data, the categories and their total.

#include "import/import_dlg.h"
#include "import/import_list.h"
#include "import/model/liv_exp_import_model.h"

class CImportLivExpDlg : public CImportDlg {
public:
    static constexpr UINT kTemplateId = 3165;
    static constexpr int kFrom = 1584;
    static constexpr int kThrough = 1579;
    static constexpr int kMinimum = 1583;
    static constexpr int kGetData = 1580;
    static constexpr int kList = 1581;
    static constexpr int kTotal = 2409;
    static constexpr int kMarkAll = 1582;
    static constexpr int kClearAll = 1578;

    CImportLivExpDlg(CMoxDoc& plan, CWnd* parent);

    CLivExpImportModel& GetModel() { return m_model; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnEntryShown() override;
    void OnOK() override;

protected:
    CImportDialogModel& Model() override { return m_model; }
    CImportList& ModeList() override { return m_list; }
    bool FetchRows(void* parent) override { return m_model.GetData(parent); }
    // A range of other than twelve months may be made yearly.
    void BeforeFetch() override { m_model.AskAnnualise(); }

private:
    CLivExpImportModel m_model;
    CImportList m_list;
};
