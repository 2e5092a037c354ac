#pragma once
// CImportLoansDlg (template 3166): the finance program's loans taken into
// the plan (the loans mode, from the liabilities page) or one of them
// copied into a home's new mortgage (the mortgage mode, from the home
// dialog). Panel 1 holds the path; Next goes to the mode's list.

#include "import/import_dlg.h"
#include "import/import_ids.h"
#include "import/import_list.h"
#include "import/model/loan_import_model.h"

class CImportLoansDlg : public CImportDlg, public CImportLoansDlgIds {
public:
    static constexpr int kLoansMode = 1;
    static constexpr int kMortgageMode = 0;

    // mode 1: the loans mode; any other: the mortgage mode.
    CImportLoansDlg(CMoxDoc& plan, int mode, CWnd* parent);
    void SetMortgage(CLoan* loan) { m_model.SetMortgage(loan); }

    CLoanImportModel& GetModel() { return m_model; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnEntryShown() override;
    BOOL NextPanel() override;
    BOOL PreviousPanel() override;
    void OnOK() override;

protected:
    CImportDialogModel& Model() override { return m_model; }
    CImportList& ModeList() override { return m_model.IsMortgageMode() ? m_mortgageList : m_loanList; }
    bool FetchRows(void* parent) override { return m_model.GetData(parent); }
    void ShowListState() override;

private:
    CLoanImportModel m_model;
    CImportList m_loanList;
    CImportList m_mortgageList;
};
