#pragma once
// CImportLivExpDlg (template 3165): the plan's itemised living expenses
// filled from what the user spent in the finance program's top-level
// categories over a range of months. Panel 1 holds the path; panel 2 the
// range, the minimum, Get Data, the categories and their total.

#include "import/import_dlg.h"
#include "import/import_ids.h"
#include "import/import_list.h"
#include "import/model/liv_exp_import_model.h"

class CImportLivExpDlg : public CImportDlg, public CImportLivExpDlgIds {
public:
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
