#pragma once
// CRPSavDlg (page 131, template 3139 with a spouse, 3134 without): the
// RapidoPlan's savings page. For each person the current value of the
// tax-deferred investments and the yearly contribution as a share of salary;
// for the household the taxable investments and the yearly taxable saving,
// a share of both salaries or a flat amount.

#include "interview/interview_ids.h"
#include "interview/model/rapido_savings.h"
#include "interview/rapido_page.h"

class CRPSavDlg : public CRapidoPlanDlg, public CRPSavDlgIds {
    DECLARE_DYNCREATE(CRPSavDlg)
public:
    CRPSavDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Each investment focuses its value, each source its contribution.
    LRESULT OnSelectObject(WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SetUpSpin(int id, CCell upper);
    void EnableTaxableFields();

    RapidoAccounts m_accounts;
    RapidoSavings m_values;
    int m_mode = 0;
};
