#pragma once
// CInvestImportDlg (template 8367): the holdings of the finance program's
// investment accounts taken into one account of the plan (or, opened from
// the investments page, into the plan's investments), with the import's
// three settings: the linked data file, the reminder to import again and
// the automatic update of values when the plan opens. Panel 1 holds the
// path and the settings, panel 2 Get Data, the list and its total.

#include "import/import_dlg.h"
#include "import/import_ids.h"
#include "import/import_list.h"
#include "import/model/invest_import_model.h"

class CAccount;

class CInvestImportDlg : public CImportDlg, public CInvestImportDlgIds {
public:
    CInvestImportDlg(CMoxDoc& plan, CWnd* parent);
    // The account that receives the holdings; none by default.
    void SetAccount(CAccount* account);

    CInvestImportModel& GetModel() { return m_model; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnEntryShown() override;
    void OnOK() override;

protected:
    CImportDialogModel& Model() override { return m_model; }
    CImportList& ModeList() override { return m_list; }
    bool FetchRows(void* parent) override { return m_model.GetData(parent).has_value(); }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableMonths();

    CInvestImportModel m_model;
    CImportList m_list;
    std::string m_accountTemplate;
};
